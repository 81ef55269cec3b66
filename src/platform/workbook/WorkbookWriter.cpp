/*
 * Builds a workbook through libxlsxwriter in a temporary file beside the target and renames it
 * into place on commit. The constructor and the write methods return no errors: the first fault is
 * kept in fault_, and commit reports it. Until commit succeeds the temporary file belongs to the
 * writer, and discard removes it, called by a failing commit or by the destructor.
 */
#include "platform/workbook/WorkbookWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include "platform/workbook/WorkbookViewer.h"
#include "platform/workbook/ZipArchive.h"

CellLook CellLook::header() {
    CellLook look;
    look.bold = true;
    look.centred = true;
    look.hairlineBox = true;
    return look;
}

CellLook CellLook::record() {
    CellLook look;
    look.centred = true;
    look.fontName = QStringLiteral("돋움");
    look.fontSize = 10;
    return look;
}

WorkbookWriter::WorkbookWriter(const QString& path) : path_(path) {
    const QFileInfo info(path);
    // The name is taken now, so that no other writer picks it; libxlsxwriter writes over it.
    tempPath_ = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName()) +
                ".XXXXXX";
    // mkstemp creates the file and puts its real name over the X's in tempPath_, which is why the
    // array's own data is passed.
    const int fd = mkstemp(tempPath_.data());
    if (fd < 0) {
        fault_ = QString::fromLocal8Bit(strerror(errno));
        tempPath_.clear();
        return;
    }
    ::close(fd);
    // Rows go to a temporary file as they are written, so memory does not grow with them; the
    // file lies in the program's own folder, not in a location others may read.
    AppError folderError;
    // On failure the file made above stays until commit or the destructor discards it; the write
    // methods do nothing meanwhile, as sheet_ is null.
    const std::optional<QString> folder = WorkbookViewer::privateFolder(&folderError);
    if (!folder) {
        fault_ = folderError.description;
        return;
    }
    tempFolder_ = QFile::encodeName(*folder);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tempFolder_.data();
    workbook_ = workbook_new_opt(tempPath_.constData(), &options);
    if (workbook_)
        sheet_ = workbook_add_worksheet(workbook_, nullptr);
    // Covers both failures: without a workbook, sheet_ is null too.
    if (!sheet_)
        fault_ = QStringLiteral("the workbook cannot be made");
}

WorkbookWriter::~WorkbookWriter() {
    if (!committed_)
        discard();
}

void WorkbookWriter::discard() {
    // Frees the workbook without writing it. The pointers and the path are cleared afterwards, so
    // the destructor can call this again after a failed commit.
    if (workbook_)
        lxw_workbook_free(workbook_);
    workbook_ = nullptr;
    sheet_ = nullptr;
    if (!tempPath_.isEmpty())
        ::unlink(tempPath_.constData());
    tempPath_.clear();
}

void WorkbookWriter::keep(int lxwError, const QString& what) {
    // Later errors are often consequences of the first, so only the first is kept.
    if (lxwError != LXW_NO_ERROR && fault_.isEmpty())
        fault_ = what + QStringLiteral(": ") +
                 QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(lxwError)));
}

lxw_format* WorkbookWriter::format(const CellLook& look) {
    // A null format means the workbook's default, so plain cells need no format of their own.
    if (look == CellLook{})
        return nullptr;
    // One format is made per distinct look and reused, however many cells have it. The list is
    // searched from the start, which suits a handful of looks.
    for (const auto& [known, made] : std::as_const(formats_)) {
        if (known == look)
            return made;
    }
    lxw_format* made = workbook_add_format(workbook_);
    if (look.bold)
        format_set_bold(made);
    if (look.underline)
        format_set_underline(made, LXW_UNDERLINE_SINGLE);
    if (look.centred)
        format_set_align(made, LXW_ALIGN_CENTER);
    // Horizontal and vertical alignment are separate settings in libxlsxwriter, so this does not
    // undo the centring above.
    format_set_align(made, LXW_ALIGN_VERTICAL_BOTTOM);
    if (look.hairlineBox)
        format_set_border(made, LXW_BORDER_HAIR);
    if (!look.fontName.isEmpty())
        format_set_font_name(made, look.fontName.toUtf8().constData());
    if (look.fontSize > 0)
        format_set_font_size(made, look.fontSize);
    formats_.append({look, made});
    return made;
}

void WorkbookWriter::writeText(int row, int column, const QString& text, const CellLook& look) {
    if (sheet_)
        writeCell(row, column, text, format(look));
}

void WorkbookWriter::writeRow(int row, int firstColumn, const QStringList& texts,
                              const CellLook& look) {
    if (!sheet_)
        return;
    // Looked up once for the row, not once per cell.
    lxw_format* made = format(look);
    for (qsizetype i = 0; i < texts.size(); ++i)
        writeCell(row, firstColumn + static_cast<int>(i), texts.at(i), made);
}

// Per cell only what writing it costs: the fault's wording is made when there is one.
void WorkbookWriter::writeCell(int row, int column, const QString& text, lxw_format* look) {
    // The library counts from 0: row 1, column 2 is written as (0, 1). Column 0 would turn into
    // 65535 in the unsigned 16 bit column type, which the library refuses as out of range, so it
    // ends up as a fault.
    const lxw_error written =
        worksheet_write_string(sheet_, static_cast<lxw_row_t>(row - 1),
                               static_cast<lxw_col_t>(column - 1), text.toUtf8().constData(), look);
    if (written != LXW_NO_ERROR)
        keep(written, QStringLiteral("cell (%1, %2)").arg(row).arg(column));
}

void WorkbookWriter::writeMerged(int row, int firstColumn, int lastColumn, const QString& text,
                                 const CellLook& look) {
    if (!sheet_)
        return;
    // libxlsxwriter refuses to merge a single cell, so lastColumn must lie beyond firstColumn;
    // otherwise the commit fails.
    keep(worksheet_merge_range(
             sheet_, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(firstColumn - 1),
             static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(lastColumn - 1),
             text.toUtf8().constData(), format(look)),
         QStringLiteral("merged cells of row %1").arg(row));
}

void WorkbookWriter::setColumnWidth(int firstColumn, int lastColumn, double width) {
    if (!sheet_)
        return;
    keep(worksheet_set_column(sheet_, static_cast<lxw_col_t>(firstColumn - 1),
                              static_cast<lxw_col_t>(lastColumn - 1), width, nullptr),
         QStringLiteral("column width"));
}

bool WorkbookWriter::commit(AppError* error) {
    auto fail = [&](const QString& fault) {
        discard();
        // An earlier fault wins over the one passed in. It stays set, so another commit after a
        // failure fails again with the same text.
        if (fault_.isEmpty())
            fault_ = fault;
        if (error)
            *error = AppError::writeFailed(path_, fault_);
        return false;
    };
    // A repeated commit after success does nothing and succeeds.
    if (committed_)
        return true;
    if (!fault_.isEmpty() || !workbook_)
        return fail(fault_);
    const lxw_error closed = workbook_close(workbook_);
    // workbook_close frees the workbook even when it reports an error, so the pointer is dropped
    // before fail can reach discard and free it a second time.
    workbook_ = nullptr;
    if (closed != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(closed)));
    // libxlsxwriter does not notice when writing its own temporary files or the last bytes
    // fails (a full disk, a size limit): it reports success for a workbook with cut parts.
    QString cutFault;
    if (!ZipArchive(QFile::decodeName(tempPath_), 0).xmlPartsComplete(&cutFault))
        return fail(cutFault);
    // On disk before it takes the name.
    const int fd = ::open(tempPath_.constData(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) {
        // Saved first, because close may change errno.
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        return fail(QString::fromLocal8Bit(strerror(err)));
    }
    ::close(fd);
    // Both names are in one folder, so the rename replaces the target in one step: a reader of
    // that path finds the old file or the complete new one.
    if (::rename(tempPath_.constData(),
                 QFile::encodeName(QFileInfo(path_).absoluteFilePath()).constData()) != 0)
        return fail(QString::fromLocal8Bit(strerror(errno)));
    // From here the destructor leaves everything alone; the temporary name is gone.
    committed_ = true;
    return true;
}
