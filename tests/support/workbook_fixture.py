"""Writes workbook fixtures for the tests, or replaces a part of an .xlsx.

Reads one JSON request from stdin:
  {"op": "write", "path": ..., "format": "xlsx" | "xls", "date1904": bool,
   "reverse_sheet_list": bool, "sheets": [{"name": ..., "rows": [[cell, ...], ...]}]}
  {"op": "replace_part", "path": ..., "part": ..., "data_base64": ...}
A cell is null (empty), a string (text, stored as text whatever it looks like), a number, or
{"kind": "bool"|"date"|"datetime"|"error"|"formula", "value": ..., "format": ...}.
"""
import base64
import datetime
import json
import re
import sys
import zipfile


def cell_value(cell):
    if isinstance(cell, dict):
        kind, value = cell["kind"], cell.get("value")
        if kind == "date":
            return kind, datetime.date.fromisoformat(value)
        if kind == "datetime":
            return kind, datetime.datetime.fromisoformat(value)
        return kind, value
    if isinstance(cell, bool):
        return "bool", cell
    if isinstance(cell, (int, float)):
        return "number", cell
    return "text", cell


def write_xlsx(request):
    import openpyxl
    from openpyxl.cell import WriteOnlyCell
    from openpyxl.cell.cell import ERROR_CODES
    from openpyxl.utils.datetime import CALENDAR_MAC_1904

    book = openpyxl.Workbook(write_only=True)
    if request.get("date1904"):
        book.epoch = CALENDAR_MAC_1904
    for sheet in request["sheets"]:
        ws = book.create_sheet(sheet["name"])

        def made(cell):
            if cell is None:
                return None
            kind, value = cell_value(cell)
            plain = not isinstance(cell, dict)
            if plain and (kind == "number" or not (value.startswith("=") or value in ERROR_CODES)):
                return value  # openpyxl takes these as they are
            target = WriteOnlyCell(ws, value=value)
            if kind == "text":
                target.data_type = "s"
            elif kind == "error":
                target.data_type = "e"
            elif kind == "formula":
                target.data_type = "f"
            if isinstance(cell, dict) and cell.get("format"):
                target.number_format = cell["format"]
            return target

        for row in sheet["rows"]:
            ws.append([made(cell) for cell in row])
    book.save(request["path"])
    if request.get("reverse_sheet_list"):
        def reverse(xml):
            sheets = re.findall(rb"<sheet [^>]*/>", xml)
            block = b"".join(reversed(sheets))
            return re.sub(rb"(<sheets>).*(</sheets>)", lambda m: m.group(1) + block + m.group(2),
                          xml, flags=re.S)
        rewrite(request["path"], "xl/workbook.xml", reverse)


# BIFF error codes; xlwt's own table lacks "#N/A".
ERROR_CODES = {"#NULL!": 0x00, "#DIV/0!": 0x07, "#VALUE!": 0x0F, "#REF!": 0x17,
               "#NAME?": 0x1D, "#NUM!": 0x24, "#N/A": 0x2A}


def write_xls(request):
    import xlwt

    book = xlwt.Workbook(encoding="utf-8")
    if request.get("date1904"):
        book.dates_1904 = True
    styles = {}

    def style(fmt):
        if fmt not in styles:
            styles[fmt] = xlwt.easyxf(num_format_str=fmt)
        return styles[fmt]

    for sheet in request["sheets"]:
        ws = book.add_sheet(sheet["name"])
        for r, row in enumerate(sheet["rows"]):
            for c, cell in enumerate(row):
                if cell is None:
                    continue
                kind, value = cell_value(cell)
                fmt = cell.get("format") if isinstance(cell, dict) else None
                if kind == "error":
                    ws.row(r).set_cell_error(c, ERROR_CODES.get(value, value))
                elif kind == "formula":
                    ws.write(r, c, xlwt.Formula(value.lstrip("=")))
                elif kind == "date":
                    ws.write(r, c, value, style(fmt or "YYYY-MM-DD"))
                elif kind == "datetime":
                    ws.write(r, c, value, style(fmt or "YYYY-MM-DD HH:MM:SS"))
                elif fmt:
                    ws.write(r, c, value, style(fmt))
                else:
                    ws.write(r, c, value)
    book.save(request["path"])


def rewrite(path, part, change):
    with zipfile.ZipFile(path) as source:
        entries = [(info, source.read(info.filename)) for info in source.infolist()]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as target:
        for info, data in entries:
            target.writestr(info, change(data) if info.filename == part else data)


def main():
    request = json.load(sys.stdin)
    op = request.get("op", "write")
    if op == "replace_part":
        data = base64.b64decode(request["data_base64"])
        rewrite(request["path"], request["part"], lambda _: data)
    elif request["format"] == "xls":
        write_xls(request)
    else:
        write_xlsx(request)


main()
