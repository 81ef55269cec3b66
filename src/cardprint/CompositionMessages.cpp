/*
 * Builds the wording of each composition message and hands it to Dialogs::message. The functions
 * return nothing and keep no state, so whether composition goes on after a message is up to the
 * caller.
 */
#include "cardprint/CompositionMessages.h"

#include "platform/ui/Dialogs.h"

namespace CompositionMessages {

void noPhoto() {
    Dialogs::message(QStringLiteral("사진이 없는 자료 입니다.\n확인후 작업바랍니다"),
                     MsgIcon::Critical);
}

void pictureNotFound(const QString& path) {
    Dialogs::message(path + QStringLiteral("\n해당경로의 이미지 화일을 찾을수 없습니다.\n"
                                           "확인후 작업하시기 바랍니다!"),
                     MsgIcon::Critical);
}

// Number 5 with the description "text" shows as "5 text". No icon is passed here, unlike in the
// other messages.
void objectError(const AppError& error) {
    Dialogs::message(QString::number(error.number) + u' ' + error.description);
}

void barcodeError(const AppError& error) {
    Dialogs::message(QString::number(error.number) + u'\n' + error.description, MsgIcon::Critical);
}

void barcodeFieldMissing(const QString& field) {
    Dialogs::message(QStringLiteral("바코드 데이타 필드가 인적 자료에 없습니다: %1\n"
                                    "확인후 작업하시기 바랍니다!")
                         .arg(field),
                     MsgIcon::Critical);
}

void barcodeUnencodable(const QString& symbology, const QString& source, const QString& value) {
    // The three values go in through one arg() call, which replaces the markers in a single pass.
    // A card value that itself contains "%1" is therefore shown as it is; chained calls would
    // replace it.
    Dialogs::message(QStringLiteral("바코드 %1 형식에 담을 수 없는 값입니다: %2 \"%3\"\n"
                                    "확인후 작업하시기 바랍니다!")
                         .arg(symbology, source, value),
                     MsgIcon::Critical);
}

// Carries its own window title, which the other messages leave to the dialog's default.
void drawError(const AppError& error) {
    Dialogs::message(QString::number(error.number) + QStringLiteral("  ") + error.description,
                     MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("인쇄오류"));
}

void stripeFontMissing(const QString& family) {
    Dialogs::message(QStringLiteral("자기띠 글꼴이 설치되어 있지 않습니다: %1\n"
                                    "카드 프린터 드라이버를 확인하신후 다시 작업하시기 바랍니다.")
                         .arg(family),
                     MsgIcon::Critical);
}

}  // namespace CompositionMessages
