/*
 * Drives SANE's test backend through configuration files and plays the partners a scan talks to.
 * SaneTestDevice writes both files into one folder shared by the process and names it in the
 * environment, so it must exist before SANE first reads that variable. ScanChoiceScript answers
 * the source chooser while it lives, and RecordingScanProgress notes a scan's calls and can cancel
 * it from inside advance().
 */
#include "support/SaneTestDevice.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The test backend's own defaults.
const QList<QPair<QString, QString>> kDefaults = {{"number_of_devices", "2"},
                                                  {"mode", "Gray"},
                                                  {"depth", "8"},
                                                  {"hand-scanner", "false"},
                                                  {"three-pass", "false"},
                                                  {"three-pass-order", "RGB"},
                                                  {"resolution_min", "1.0"},
                                                  {"resolution_max", "1200.0"},
                                                  {"resolution_quant", "1.0"},
                                                  {"resolution", "50.0"},
                                                  {"test-picture", "\"Solid black\""},
                                                  {"invert-endianess", "false"},
                                                  {"read-limit", "false"},
                                                  {"read-limit-size", "1"},
                                                  // The device ends its reader thread by an
                                                  // asynchronous cancel as soon as the last
                                                  // byte is read; one that lands while the
                                                  // thread exits leaves the allocator locked
                                                  // and a later scan hangs. Pausing after
                                                  // each write puts that cancel in the pause.
                                                  {"read-delay", "true"},
                                                  {"read-delay-duration", "20000"},
                                                  {"read-status-code", "\"Default\""},
                                                  {"fuzzy-parameters", "false"},
                                                  {"ppl-loss", "0"},
                                                  {"non-blocking", "false"},
                                                  {"select-fd", "false"},
                                                  {"enable-test-options", "false"},
                                                  {"geometry_min", "0.0"},
                                                  {"geometry_max", "200.0"},
                                                  {"geometry_quant", "1.0"},
                                                  {"tl_x", "0.0"},
                                                  {"tl_y", "0.0"},
                                                  {"br_x", "80.0"},
                                                  {"br_y", "100.0"}};

// Truncating matters because the files are rewritten in place: a shorter text must not keep the
// tail of a longer one.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

}  // namespace

SaneTestDevice::SaneTestDevice(const QMap<QString, QString>& changes) {
    static QTemporaryDir folder;
    folder_ = folder.path();
    qputenv("SANE_CONFIG_DIR", folder_.toUtf8());
    writeFile(folder_ + "/dll.conf", "test\n");
    configure(changes);
}

// Each call starts from kDefaults, not from the previous configuration, so a change that is not
// given again is lost. Keys missing from kDefaults are ignored. With "depth" changed to 16 the
// line reads depth 16; a test-picture given without quotes gets them because its default has them.
void SaneTestDevice::configure(const QMap<QString, QString>& changes) {
    QByteArray text;
    for (const auto& [key, value] : kDefaults) {
        QString v = changes.value(key, value);
        // Strings are quoted in test.conf.
        if (value.startsWith(u'"') && !v.startsWith(u'"'))
            v = u'"' + v + u'"';
        text += (key + u' ' + v + u'\n').toUtf8();
    }
    writeFile(folder_ + "/test.conf", text);
}

void SaneTestDevice::removeBackend() {
    writeFile(folder_ + "/dll.conf", "");
}

ScanChoiceScript::ScanChoiceScript() {
    // The handler reads answer_ at each choice, so answer() may be called between two scans. It
    // holds this object's address, which is why the destructor clears it.
    ScanSourceChooser::setHandler([this](const QList<ScanDevice>& devices, const ScanChoice& last) {
        offered.append(devices);
        preselected.append(last);
        return answer_;
    });
}

ScanChoiceScript::~ScanChoiceScript() {
    ScanSourceChooser::clearHandler();
}

void RecordingScanProgress::begin(std::function<void()> cancel) {
    ++begins;
    cancel_ = std::move(cancel);
}

// With cancelWhileReading set, advance(0, 8000) only records, advance(4096, 8000) also cancels,
// and advance(8000, 8000) only records again. begin() must come first, as it supplies cancel_.
void RecordingScanProgress::advance(qint64 bytesRead, qint64 bytesExpected) {
    lastExpected = bytesExpected;
    lastRead = bytesRead;
    if (cancelWhileReading && bytesRead > 0 && cancels == 0) {
        // Counted before the call, so an advance() reached from within cancel_ does not cancel
        // twice.
        ++cancels;
        cancel_();
    }
}
