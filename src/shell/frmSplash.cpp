#include "shell/frmSplash.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>

#include "platform/Twips.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/FrmLogin.h"
#include "store/SettingsRecords.h"
#include "store/SharedState.h"

namespace {
int g_intervalMs = 3000;
}

// Form_Load reads the value once, so a change after that does not affect a running splash.
void frmSplash::setIntervalMs(int ms) {
    g_intervalMs = ms;
}

QString frmSplash::defaultLine() {
    return QStringLiteral("carddesk 카드 발급시스템");
}

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(Twips::toPixels(7500), Twips::toPixels(3945));
    lblCompany = new QLabel(this);
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    lblCompany->setGeometry(Twips::toPixels(4680), Twips::toPixels(3720), Twips::toPixels(2895),
                            Twips::toPixels(255));
    lblCompany->setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("NanumGothic"));
    font.setPointSizeF(9);
    font.setBold(true);
    lblCompany->setFont(font);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

void frmSplash::Form_Load() {
    WindowPlacement::centreOnScreen(this);
    Timer1->setInterval(g_intervalMs);
    if (!SettingsFiles::present(UnivInfo::FileName)) {
        lblCompany->setText(defaultLine());
    } else {
        UnivName_Get();
    }
    Timer1->start();
}

// The name is shared without a check against UnivNameRules; MDIForm_Load makes that test before
// connecting. If the file cannot be read, the label and the shared name stay as they were, and
// Form_Load still starts the timer.
void frmSplash::UnivName_Get() {
    AppError error;
    const auto record = SettingsFiles::readUnivInfo(FieldReading::Loader, &error);
    if (!record) {
        Dialogs::message(errorBoxText(error));
        return;
    }
    lblCompany->setText(QStringLiteral("사용자 : ") + record->UnivName);
    shared().UnivName = record->UnivName;
}

void frmSplash::Timer1_Timer() {
    // Must come before close(), which closeEvent would otherwise refuse.
    timerDone_ = true;
    // The splash stays on top of every window: it goes before the login loads, so that the
    // login's boxes (the first password, a second copy) are not hidden behind it.
    close();
    auto* login = new FrmLogin();
    login->setAttribute(Qt::WA_DeleteOnClose);
    if (login->Form_Load()) {
        login->show();
        emit loginShown(login);
    } else {
        // A login that was never shown is never closed, so WA_DeleteOnClose would not free it.
        login->deleteLater();
    }
}

void frmSplash::paintEvent(QPaintEvent*) {
    // The splash artwork.
    QPainter p(this);
    QLinearGradient gradient(0, 0, width(), height());
    // This QColor constructor ignores the alpha part of the value, so both colours are opaque.
    gradient.setColorAt(0, QColor(0x1f4e79));
    gradient.setColorAt(1, QColor(0x9dc3e6));
    p.fillRect(rect(), gradient);
    p.setPen(Qt::white);
    QFont title(QStringLiteral("NanumGothic"));
    title.setPointSize(24);
    title.setBold(true);
    p.setFont(title);
    // At a height of 240 the title band runs from 60 to 140 and the subtitle band from 120 to 160.
    // The bands overlap, but centring puts the texts around 100 and 140.
    p.drawText(QRect(0, height() / 4, width(), height() / 3), Qt::AlignCenter,
               QStringLiteral("카드 발급시스템"));
    QFont sub(QStringLiteral("NanumGothic"));
    sub.setPointSize(11);
    p.setFont(sub);
    p.drawText(QRect(0, height() / 2, width(), height() / 6), Qt::AlignCenter,
               QStringLiteral("ID Card Issuing System"));
}

void frmSplash::closeEvent(QCloseEvent* event) {
    // The splash always stays its time: only the timer closes it.
    if (!timerDone_)
        event->ignore();
    else
        event->accept();
}
