"""Prints the first worksheet of an .xlsx as JSON, read by openpyxl: values, looks, column
widths and merged ranges."""
import datetime
import json
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def colour(c):
    if c is None:
        return None
    return {"auto": bool(c.auto), "rgb": c.rgb if c.type == "rgb" else None,
            "indexed": c.indexed if c.type == "indexed" else None}


def side(s):
    return {"style": s.style, "colour": colour(s.color)} if s is not None else {"style": None}


def plain(value):
    if isinstance(value, (datetime.date, datetime.datetime, datetime.time)):
        return value.isoformat()
    return value


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    ws = book.worksheets[0]
    cells = {}
    for row in ws.iter_rows():
        for cell in row:
            if cell.value is None and not cell.has_style:
                continue
            f, a, b = cell.font, cell.alignment, cell.border
            cells[cell.coordinate] = {
                "value": plain(cell.value),
                "type": cell.data_type,
                "font": {"name": f.name, "size": f.sz, "bold": bool(f.b), "italic": bool(f.i),
                         "underline": f.u, "strike": bool(f.strike), "vertAlign": f.vertAlign,
                         "outline": bool(f.outline), "shadow": bool(f.shadow),
                         "colour": colour(f.color)},
                "alignment": {"horizontal": a.horizontal, "vertical": a.vertical,
                              "wrap": bool(a.wrap_text), "rotation": a.text_rotation,
                              "indent": a.indent, "shrink": bool(a.shrink_to_fit)},
                "border": {"left": side(b.left), "right": side(b.right), "top": side(b.top),
                           "bottom": side(b.bottom), "diagonal": side(b.diagonal),
                           "diagonalUp": bool(b.diagonalUp), "diagonalDown": bool(b.diagonalDown)},
            }
    widths = {}
    for dimension in ws.column_dimensions.values():
        if dimension.customWidth and dimension.min is not None:
            for index in range(dimension.min, dimension.max + 1):
                widths[get_column_letter(index)] = dimension.width
    json.dump({"sheets": book.sheetnames, "cells": cells, "widths": widths,
               "merges": sorted(str(r) for r in ws.merged_cells.ranges),
               "maxRow": ws.max_row, "maxColumn": ws.max_column}, sys.stdout, ensure_ascii=False)


main()
