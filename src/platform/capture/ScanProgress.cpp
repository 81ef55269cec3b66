#include "platform/capture/ScanProgress.h"

#include <QProgressDialog>

namespace {

class ScanProgressDialog : public ScanProgress {
  public:
    explicit ScanProgressDialog(QWidget* parent)
        : dialog_(QStringLiteral("스캔 중입니다..."), QStringLiteral("취소"), 0, 0, parent) {
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setMinimumDuration(0);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
    }

    void begin(std::function<void()> cancel) override {
        QObject::connect(&dialog_, &QProgressDialog::canceled, &dialog_,
                         [cancel = std::move(cancel)] { cancel(); });
        dialog_.show();
    }

    void advance(qint64 bytesRead, qint64 bytesExpected) override {
        if (bytesExpected <= 0) {
            dialog_.setRange(0, 0);
            return;
        }
        dialog_.setRange(0, 1000);
        dialog_.setValue(int(qMin<qint64>(1000, bytesRead * 1000 / bytesExpected)));
    }

    void end() override { dialog_.hide(); }

  private:
    QProgressDialog dialog_;
};

}  // namespace

std::unique_ptr<ScanProgress> makeScanProgressDialog(QWidget* parent) {
    return std::make_unique<ScanProgressDialog>(parent);
}
