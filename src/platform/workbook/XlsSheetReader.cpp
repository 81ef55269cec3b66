/*
 * Reads a sheet in a forked child and rebuilds its rows in the parent. readRows makes the pipe and
 * forks; childMain sets the child's limits and runs sendSheet, which packs rows into records
 * through RecordWriter. The parent pulls the same fields back through Child::read and hands rows
 * to the sink in ascending order, filling gaps with empty ones. The two ends share no struct, so a
 * change to the order or width of a field in sendSheet must be matched in readRows. When records
 * stop short, the way the child ended supplies the fault text.
 */
#include "platform/workbook/XlsSheetReader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <QFile>

#include <freexl.h>

// The child reads the sheet and writes its rows into a pipe as records; the parent turns them
// back into rows. Both ends are this program on this machine, so values go in its own byte
// order.
//   'R' row(int32) cells(int32), then per cell: column(int32) kind(uint8) number(double)
//       length(int32) UTF-8 text
//   'F' length(int32) fault text      'E' the end: every row was sent
namespace {

// The underlying type char makes put() write a tag as one byte, which is what the parent reads
// into its `char record`.
enum : char { RowRecord = 'R', FaultRecord = 'F', EndRecord = 'E' };

// ---- in the child: only freexl and plain writes, then _exit ----

class RecordWriter {
  public:
    explicit RecordWriter(int fd) : fd_(fd) {}
    template <typename T>
    void put(T value) {
        // Copies the bytes of T as they lie in memory, so the width on the pipe is sizeof T.
        // Callers cast to qint32 or quint8 to pin it.
        buffer_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void putText(const char* text) {
        // A null text goes out as length 0 with no bytes after it, the same as an empty one.
        // Number cells rely on this.
        const auto length = static_cast<qint32>(text ? std::strlen(text) : 0);
        put(length);
        buffer_.append(text ? text : "", static_cast<size_t>(length));
    }
    // Lets a row's cells be gathered apart, since their count has to go out before them and is
    // known only after the last one.
    void appendTo(RecordWriter& other) const { other.buffer_ += buffer_; }
    void flushIfFull() {
        // Asked once per row, after the row is whole, so the buffer can grow past 64 KiB by the
        // size of one row.
        if (buffer_.size() >= 64 * 1024)
            flush();
    }
    void flush() {
        size_t done = 0;
        // write() may take fewer bytes than offered, so the loop goes on from `done` until the
        // whole buffer is out.
        while (done < buffer_.size()) {
            const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                _exit(3);  // the parent stopped reading
            done += static_cast<size_t>(n);
        }
        buffer_.clear();
    }

  private:
    int fd_;
    std::string buffer_;
};

// Turns a freexl code into the words the user sees. The local buffer is copied into the returned
// std::string, so nothing points at it afterwards.
std::string freexlFault(int code) {
    char text[160];
    switch (code) {
        case FREEXL_FILE_NOT_FOUND:
            return "the file cannot be opened";
        case FREEXL_INSUFFICIENT_MEMORY:
            return "there is not enough memory to read it";
        case FREEXL_INVALID_CHARACTER:
        case FREEXL_UNSUPPORTED_CHARSET:
            std::snprintf(text, sizeof text,
                          "its text is in a character set that cannot be read (%d)", code);
            return text;
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            return "it holds no workbook";
        default:
            std::snprintf(text, sizeof text,
                          "the .xls file is damaged or cut short (freexl error %d)", code);
            return text;
    }
}

// The sheet's rows that hold a cell, or the fault; the return is the child's exit code.
int sendSheet(const char* path, int lastColumn, RecordWriter& out) {
    const void* xls = nullptr;
    // Sends the reason as a record and returns 0, not an error code: the parent takes the fault
    // from the record, while a nonzero exit would stand for a child that could not tell its own
    // reason. `xls` is closed only once it has been set.
    auto fault = [&](const std::string& text) {
        if (xls)
            freexl_close(xls);
        out.put(FaultRecord);
        out.putText(text.c_str());
        out.flush();
        return 0;
    };
    int rc = freexl_open(path, &xls);
    if (rc != FREEXL_OK)
        return fault(freexlFault(rc));
    // Serves two queries in turn, first the password state, then the sheet count.
    unsigned int value = 0;
    if (freexl_get_info(xls, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK &&
        value == FREEXL_BIFF_OBFUSCATED)
        return fault("it is protected by a password");
    if (freexl_get_info(xls, FREEXL_BIFF_SHEET_COUNT, &value) != FREEXL_OK || value == 0)
        return fault("it holds no worksheet");
    // freexl answers for dimensions and cells from the active worksheet, so the selection has to
    // come before both. Index 0 is the first sheet.
    rc = freexl_select_active_worksheet(xls, 0);
    if (rc != FREEXL_OK)
        return fault(freexlFault(rc));
    unsigned int rows = 0;
    unsigned short columns = 0;
    rc = freexl_worksheet_dimensions(xls, &rows, &columns);
    if (rc != FREEXL_OK)
        return fault(freexlFault(rc));
    // A lastColumn of 0 or less means no limit. With 256 columns and lastColumn 10 the loop runs c
    // from 0 to 9, which are the columns sent as 1 to 10.
    const unsigned int last =
        lastColumn > 0 ? std::min<unsigned int>(columns, static_cast<unsigned>(lastColumn))
                       : columns;

    std::string cells;
    for (unsigned int r = 0; r < rows; ++r) {
        // Only a buffer for this row's cells: it is emptied into `out` and never flushed, so the
        // descriptor -1 is never written to.
        RecordWriter row(-1);
        qint32 count = 0;
        for (unsigned int c = 0; c < last; ++c) {
            FreeXL_CellValue cell;
            rc = freexl_get_cell_value(xls, r, static_cast<unsigned short>(c), &cell);
            // A cell that cannot be read ends the sheet. The row under way is dropped, but earlier
            // rows may already have reached the parent's sink.
            if (rc != FREEXL_OK)
                return fault(freexlFault(rc));
            WorkbookCell::Kind kind = WorkbookCell::Kind::Empty;
            double number = 0;
            // Points into freexl's own memory, so putText copies it before the workbook is closed.
            const char* text = nullptr;
            switch (cell.type) {
                case FREEXL_CELL_INT:
                    kind = WorkbookCell::Kind::Number;
                    number = cell.value.int_value;
                    break;
                case FREEXL_CELL_DOUBLE:
                    kind = WorkbookCell::Kind::Number;
                    number = cell.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    kind = WorkbookCell::Kind::Text;
                    text = cell.value.text_value;
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    kind = WorkbookCell::Kind::Date;
                    text = cell.value.text_value;
                    break;
                default:
                    // This `continue` belongs to the column loop, so an empty cell is neither
                    // counted nor sent.
                    continue;  // FREEXL_CELL_NULL
            }
            ++count;
            // freexl counts rows and columns from 0, the records from 1: the cell at r 0, c 1 goes
            // out as row 1, column 2.
            row.put(static_cast<qint32>(c + 1));
            row.put(static_cast<quint8>(kind));
            row.put(number);
            row.putText(text);
        }
        // A row with no cells sends nothing. The parent fills it in as a gap if a later row
        // follows; empty rows at the end of the sheet are not reported at all.
        if (count == 0)
            continue;
        out.put(RowRecord);
        out.put(static_cast<qint32>(r + 1));
        out.put(count);
        row.appendTo(out);
        out.flushIfFull();
    }
    freexl_close(xls);
    // Sent only after the last row. Without this record the parent treats the stream as broken, so
    // a child that dies halfway cannot pass for a short sheet.
    out.put(EndRecord);
    out.flush();
    return 0;
}

// The first field of statm is the size of the whole address space in pages: 50000 pages of 4096
// bytes give 204800000. Gives 0 when the file cannot be opened.
qint64 mappedBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readLine().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}

// Runs in the forked copy of the program and leaves through _exit, so no atexit handler or static
// destructor of the program runs a second time. The limits must be in place before sendSheet
// touches the workbook.
[[noreturn]] void childMain(int fd, const QByteArray& path, const WorkbookReadOptions& options,
                            qint64 mapped) {
    // A crash ends the child at once: no handler of the program's runs here.
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGPIPE, SIGTERM})
        std::signal(signal, SIG_DFL);
    // A fork inherits the signal mask. A signal blocked in the forking thread would stay blocked
    // here, and SIGXCPU or SIGTERM would then not end the child.
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_UNBLOCK, &all, nullptr);
    // Dies with the program; leaves no core of an operator's file behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    // RLIMIT_AS counts everything mapped, including what the child inherited. With 300 MB mapped
    // and 500 MB allowed the limit is 800 MB, which leaves the reader its 500 MB.
    const auto space = static_cast<rlim_t>(mapped + options.xlsAddressSpace);
    const rlimit addressSpace{space, space};
    setrlimit(RLIMIT_AS, &addressSpace);
    const auto seconds = static_cast<rlim_t>(qMax(1, options.xlsSeconds));
    // At the soft limit the kernel sends SIGXCPU, which Child::wait() reports as running out of
    // time; the hard limit one second later kills outright. This is processor time, so a child
    // that merely sleeps is caught by the poll in Child::read() instead.
    const rlimit cpu{seconds, seconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    RecordWriter out(fd);
    _exit(sendSheet(path.constData(), options.lastColumn, out));
}

// ---- in the program ----

// The child, killed and reaped on every road out.
class Child {
  public:
    // Takes over both the process and the read end of the pipe; the caller must not close or reap
    // them itself.
    Child(pid_t pid, int fd, int seconds) : pid_(pid), fd_(fd), seconds_(seconds) {}
    ~Child() {
        ::close(fd_);
        // wait() sets pid_ to -1, so a child already reaped is not signalled again. Its number may
        // by then belong to another process.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            // Reaps the killed child, which would otherwise stay behind as a zombie.
            wait();
        }
    }
    // A copy would close the same descriptor and reap the same child twice.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The child's end, told as a fault; empty when it ended well.
    QString wait() {
        // Blocks until the child has ended, so a child that may still be running must be killed
        // first.
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        if (WIFSIGNALED(status)) {
            const int signal = WTERMSIG(status);
            // kill() also sends SIGKILL, so that signal counts as a time-out only when read() has
            // noted a silence. Otherwise it is reported by its number.
            if (signal == SIGXCPU || (signal == SIGKILL && silent_))
                return QStringLiteral("the .xls reader did not finish within %1 seconds")
                    .arg(seconds_);
            return QStringLiteral("the .xls reader crashed on it (signal %1)").arg(signal);
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            return QStringLiteral("the .xls reader failed on it (exit %1)")
                .arg(WEXITSTATUS(status));
        return {};
    }
    void kill() {
        if (pid_ > 0)
            ::kill(pid_, SIGKILL);
    }

    // Fills `into` with `size` bytes; false at the end of the stream or when the child has
    // said nothing for its seconds.
    bool read(char* into, size_t size) {
        // Serves the request from buffer_ and refills it as often as needed. With 3 bytes left and
        // 8 wanted, it copies 3, reads the next chunk and copies 5 more.
        while (size > 0) {
            if (buffered_ == used_) {
                pollfd wanted{fd_, POLLIN, 0};
                // The wait starts afresh with each refill, so it bounds a silence and not the
                // whole read: with 30 seconds, a child that sends something every 20 goes on.
                const int ready = ::poll(&wanted, 1, seconds_ * 1000);
                if (ready < 0 && errno == EINTR)
                    continue;
                if (ready == 0) {
                    silent_ = true;
                    return false;
                }
                const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
                if (n < 0 && errno == EINTR)
                    continue;
                // 0 is the end of the stream: the child has closed its end, as it does by exiting
                // or crashing.
                if (n <= 0)
                    return false;
                buffered_ = static_cast<size_t>(n);
                used_ = 0;
            }
            const size_t take = std::min(size, buffered_ - used_);
            std::memcpy(into, buffer_ + used_, take);
            used_ += take;
            into += take;
            size -= take;
        }
        return true;
    }

  private:
    pid_t pid_;
    int fd_;
    int seconds_;
    bool silent_ = false;  // said nothing for its seconds
    char buffer_[64 * 1024];
    size_t buffered_ = 0;
    size_t used_ = 0;
};

}  // namespace

bool XlsSheetReader::readRows(const QString& path, const WorkbookReadOptions& options,
                              const WorkbookReader::RowSink& sink, QString* fault) {
    // The name and the mapped size are worked out before the fork, so the child finds them ready
    // in its copy of the memory.
    const QByteArray name = QFile::encodeName(path);
    const qint64 mapped = mappedBytes();
    int fds[2];
    // Close-on-exec keeps the ends out of other programs started meanwhile. One of them holding
    // the write end would keep the stream from ending with the child.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        *fault = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        childMain(fds[1], name, options, mapped);
    }
    ::close(fds[1]);
    if (pid < 0) {
        *fault = QString::fromLocal8Bit(strerror(errno));
        ::close(fds[0]);
        return false;
    }
    // Owns the child from here on, so each return below closes the pipe and reaps the child. The
    // object carries a 64 KiB buffer, which the heap holds instead of the stack.
    auto child = std::make_unique<Child>(pid, fds[0], qMax(1, options.xlsSeconds));
    // Reads as many bytes as the variable is wide, so the types of the variables below are part of
    // the record format.
    auto get = [&](auto* value) {
        return child->read(reinterpret_cast<char*>(value), sizeof *value);
    };
    auto getText = [&](QByteArray* text) {
        qint32 length = 0;
        // Checked before the resize, so a garbled length cannot ask for more than 1 << 28 bytes,
        // which is 268435456.
        if (!get(&length) || length < 0 || length > (1 << 28))
            return false;
        text->resize(length);
        return child->read(text->data(), static_cast<size_t>(length));
    };
    // What went wrong when the records stop short: the child's end tells.
    auto broken = [&] {
        // A child that is still running (silent, or writing what is no record) is stopped; one
        // that has ended keeps the status it ended with.
        child->kill();
        const QString end = child->wait();
        *fault =
            !end.isEmpty() ? end : QStringLiteral("the .xls reader ended without its last row");
        return false;
    };

    WorkbookRow row;
    int last = 0;  // the last row handed on
    QByteArray text;
    for (;;) {
        char record = 0;
        if (!get(&record))
            return broken();
        if (record == EndRecord)
            break;
        // The child has told its own reason, so its exit status is not asked for.
        if (record == FaultRecord) {
            if (!getText(&text))
                return broken();
            *fault = QString::fromUtf8(text);
            return false;
        }
        qint32 number = 0;
        qint32 count = 0;
        // Row numbers must rise strictly. `last` starts at 0, so this also refuses row 0 and
        // negative numbers.
        if (record != RowRecord || !get(&number) || !get(&count) || number <= last || count < 0)
            return broken();
        // After row 2, a record for row 5 first hands on empty rows 3 and 4. A sink that says no
        // ends the read as a success, and the child is killed as `child` goes out of scope.
        for (int r = last + 1; r < number; ++r) {
            row.reset(r);
            if (!sink(row))
                return true;
        }
        row.reset(number);
        for (qint32 i = 0; i < count; ++i) {
            qint32 column = 0;
            quint8 kind = 0;
            double value = 0;
            // The text is read for number cells too, where its length is 0; leaving it out would
            // shift all fields that follow.
            if (!get(&column) || !get(&kind) || !get(&value) || !getText(&text))
                return broken();
            const QString cellText = QString::fromUtf8(text);
            switch (static_cast<WorkbookCell::Kind>(kind)) {
                case WorkbookCell::Kind::Number:
                    row.setCell(column, WorkbookCell::fromNumber(value));
                    break;
                case WorkbookCell::Kind::Text:
                    row.setCell(column, WorkbookCell::fromText(cellText));
                    break;
                case WorkbookCell::Kind::Date:
                    row.setCell(column, WorkbookCell::fromDate(cellText));
                    break;
                // Includes Empty, which sendSheet never sends.
                default:
                    return broken();
            }
        }
        last = number;
        if (!sink(row))
            return true;
    }
    // Even after the end record the child must have exited with 0, so this can still return false
    // when the sink has had all the rows.
    const QString end = child->wait();
    if (!end.isEmpty()) {
        *fault = end;
        return false;
    }
    return true;
}
