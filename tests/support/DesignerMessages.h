#pragma once

#include <QString>
#include <QStringList>

#include "support/CardPrintMessages.h"

// The designer's messages as the operator reads them, written out once for the tests that
// check what was shown.
namespace DesignerMessages {
// The card print jobs share these.
inline const QString& NoCardPrinter = CardPrintMessages::NoCardPrinter;
inline QString notInstalled(const QString& printer) {
    return CardPrintMessages::notInstalled(printer);
}
inline const QString TextRefused =
    QStringLiteral("글자에는 \"#\" 문자나 줄바꿈을 넣을 수 없습니다.");
inline const QString MissingFile = QStringLiteral(
    "파일이 선택되지 않았거나 해당 경로에 파일이 없습니다.\n"
    "확인후 작업바랍니다.");
inline const QString DesignerOpen = QStringLiteral(
    "카드 디자인 창이 열려 있습니다.\n"
    "열려 있는 디자인을 닫은 후 다시 작업하세요.");
inline const QString NothingSelected = QStringLiteral("삭제할 카드 디자인 파일을 선택하세요.");
inline const QString CentimetresOutOfRange =
    QStringLiteral("위치와 크기는 -57.79cm에서 57.79cm 사이의 값으로 입력하십시오.");
inline const QString SizeNotPositive = QStringLiteral("폭과 높이는 0보다 큰 값으로 입력하십시오.");
// The open dialog's one message about what its load could not build: the count, then each of
// the first few lines as "<number>행: <error number> <description>".
inline QString unbuilt(int count, const QStringList& lines) {
    return QStringLiteral("레이아웃 파일의 개체 %1개를 만들지 못했습니다.\n").arg(count) +
           lines.join(u'\n');
}
}  // namespace DesignerMessages
