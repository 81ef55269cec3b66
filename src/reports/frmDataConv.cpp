/*
 * Imports person records from a workbook the operator chooses and produces a sample workbook of
 * the expected layout. Form_Clear builds the column mapping and the key list from the shared field
 * names; the position in that list is what the import receives as its update key. The conversion
 * gathers path, key and date into a request, lets PersonImport::run report its progress into the
 * count box, and then shows the outcome. While it runs, importing_ blocks a second start and the
 * closing of the window.
 */
#include "reports/frmDataConv.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/AppError.h"
#include "platform/Codepage.h"
#include "platform/Twips.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormLooks.h"
#include "platform/ui/TwipsForm.h"
#include "platform/workbook/WorkbookViewer.h"
#include "platform/workbook/WorkbookWriter.h"
#include "reports/PersonImport.h"
#include "store/Clock.h"
#include "store/SharedState.h"

namespace {

// The first entry of the key list, at position 0: no update key, so the import adds the rows.
const QString kNoKey = QStringLiteral("선택안함");

// A group of text lines, one above the other.
void lines(const TwipsForm& form, const QStringList& texts, const QColor& colour) {
    // Lines follow at steps of 420, their own height. Four lines start at 300, 720, 1140 and 1560
    // and end at 1980, just inside the usage group's 2040; a fifth would need a taller group.
    int top = 300;
    for (const QString& text : texts) {
        QLabel* line = form.label(text, {180, top, 8175, 420});
        line->setWordWrap(true);
        FormLooks::colour(line, colour);
        top += 420;
    }
}

// `k` counts from 1, like the columns of the workbook.
QString fieldName(int k) {
    return trimBlanks(shared().DataName[k]);
}

}  // namespace

frmDataConv::frmDataConv(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDataConv"));
    setWindowTitle(QStringLiteral("발급자료 변환(엑셀자료 이용)"));
    FormLooks::whiteBackground(this);
    TwipsForm::fixSize(this, 9135, 8640);
    buildControls();
    // Comes after buildControls, since Form_Clear writes into the controls made there.
    Form_Load();
}

void frmDataConv::buildControls() {
    const TwipsForm window(this);
    upperPanel = window.add<QFrame>({60, 60, 9015, 3300});
    upperPanel->setFrameShape(QFrame::StyledPanel);
    // Positions given to `upper` count from the panel, not the window: the panel stands at 60, so
    // a box at 240 lies 300 from the window's left edge. `lower` and the two groups work the same
    // way.
    const TwipsForm upper(upperPanel);
    upper.label(QStringLiteral("자료입력"), 240, 180,
                FormLooks::font(QStringLiteral("굴림"), 12, true));
    txtFilePath = upper.box({240, 600, 6855, 375});
    SSComFile = FormLooks::button(upper, {7200, 570, 1575, 435}, QStringLiteral("엑셀 찾기"),
                                  QStringLiteral("변환할 엑셀을 선택합니다."));
    QLabel* keyLabel = upper.label(QStringLiteral("업데이트 기준 데이타"), 240, 1170);
    FormLooks::colour(keyLabel, FormLooks::DarkRed);
    CmbData = upper.combo({2400, 1110, 3000, 345}, ComboTyping::NeverChooses);
    QLabel* layoutCaption =
        upper.label(QStringLiteral("엑셀데이타 형식( 셀위치 : 데이타 )"), 240, 1680);
    FormLooks::colour(layoutCaption, Qt::blue);
    LblExcel = upper.label(QString(), {240, 2040, 8535, 1095});
    LblExcel->setWordWrap(true);
    LblExcel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lowerPanel = window.add<QFrame>({60, 3420, 9015, 5160});
    lowerPanel->setFrameShape(QFrame::StyledPanel);
    const TwipsForm lower(lowerPanel);
    auto* usage = lower.add<QGroupBox>({240, 120, 8535, 2040}, QStringLiteral("사 용 방 법"));
    lines(TwipsForm(usage),
          {QStringLiteral("1. 엑셀샘플자료 버튼을 눌러 샘플데이타처럼 변환할 자료를 엑셀데이타 "
                          "형식에  맞춰서 작성, 저장합니다."),
           QStringLiteral("2. 엑셀찾기버튼을 눌러 저장한 엑셀파일을 선택한 뒤 업데이트 기준 "
                          "데이타를 선택합니다."),
           QStringLiteral("3. 자료변환 버튼을 클릭하여 엑셀의 데이타를 DB로 일괄 업데이트 합니다."),
           QStringLiteral("4. 입력한 자료수와 작업건수를 확인 후 발급화면에서 입력한 자료를 조회 "
                          "확인, 발급합니다.")},
          palette().color(QPalette::WindowText));
    auto* notes = lower.add<QGroupBox>({240, 2220, 8535, 1620}, QStringLiteral("주 의 사 항 "));
    lines(TwipsForm(notes),
          {QStringLiteral("1. 엑셀파일의 첫줄에는 제목을 입력해야 합니다."),
           QStringLiteral("2. 업데이트 기준 데이타를 선택 안하면 엑셀의 모든 데이타는 DB에 "
                          "추가되며 데이타를 선택하면 DB에 선택한 데이타가 이미 존재하면 기존 "
                          "자료위에 덮어씌워집니다."),
           QStringLiteral("3. 기존 자료위에 업데이트 할 때 엑셀파일에서 데이타가 없으면 해당 "
                          "필드는 업데이트 되지 않습니다.")},
          Qt::red);
    workCountLabel = lower.label(QStringLiteral("작업건수"), {240, 4020, 1200, 375});
    workCountLabel->setAlignment(Qt::AlignCenter);
    FormLooks::colour(workCountLabel, Qt::white, Qt::red);
    txtWorkCnt = lower.box({1500, 4020, 1200, 375});
    txtWorkCnt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The operator can't edit the count; the code sets it, and the completion message reads it
    // back from here.
    txtWorkCnt->setReadOnly(true);
    SSCommand1 =
        FormLooks::button(lower, {2880, 4500, 1935, 495}, QStringLiteral("엑 셀 샘 플 자 료"),
                          QStringLiteral("엑셀 샘플자료를 보여줍니다."));
    SSComConv = FormLooks::button(lower, {4920, 4500, 1935, 495}, QStringLiteral("자 료 변 환"),
                                  QStringLiteral("선택한 엑셀파일을 DB로 변환합니다."));
    SSComExit = FormLooks::button(lower, {6960, 4500, 1815, 495}, QStringLiteral("종 료"),
                                  QStringLiteral("창을 닫습니다."));

    connect(SSComFile, &QPushButton::clicked, this, &frmDataConv::SSComFile_Click);
    connect(SSComConv, &QPushButton::clicked, this, &frmDataConv::SSComConv_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &frmDataConv::SSCommand1_Click);
    connect(SSComExit, &QPushButton::clicked, this, &frmDataConv::SSComExit_Click);
}

void frmDataConv::Form_Load() {
    Form_Clear();
}

void frmDataConv::Form_Clear() {
    QStringList mapping;
    // Column letters come from the field number: k = 1 gives A, k = 3 gives C. This holds for up
    // to 26 columns.
    for (int k = 1; k <= PersonImport::Columns; ++k)
        mapping << QString(QChar(u'A' + k - 1)) + QStringLiteral(" : ") + fieldName(k);
    LblExcel->setText(mapping.join(QStringLiteral(", ")));
    txtWorkCnt->setText(QStringLiteral("0"));
    // Cleared first, because a failed import can call this again and the names would otherwise be
    // listed twice.
    CmbData->clear();
    CmbData->addItem(kNoKey);
    // With the "no key" entry at 0, field k stands at position k, and updateKey relies on that.
    for (int k = 1; k <= PersonImport::Columns; ++k)
        CmbData->addItem(fieldName(k));
    CmbData->setCurrentIndex(0);
}

int frmDataConv::updateKey() const {
    const QString text = CmbData->currentText();
    // The current position wins as long as its text matches. If fields 2 and 5 bear the same name
    // and 5 is chosen, a search by text alone would give 2.
    if (CmbData->currentIndex() >= 0 && CmbData->itemText(CmbData->currentIndex()) == text)
        return CmbData->currentIndex();
    // Reached when the text and the current position disagree; the text decides.
    return CmbData->findText(text, Qt::MatchExactly);
}

void frmDataConv::SSComFile_Click() {
    // The count of an earlier import does not apply to a newly chosen file.
    txtWorkCnt->setText(QStringLiteral("0"));
    Choosers::FileRequest request;
    request.filters = {QStringLiteral(" 엑셀 파일 (*.xls *.xlsx *.XLS *.XLSX)"),
                       QStringLiteral("모든파일(*.*) (*)")};
    // The preselected filter is taken from the list itself, so the two strings stay equal when one
    // is reworded.
    request.selectedFilter = request.filters.at(1);
    request.title = QStringLiteral("Open Data File");
    // A cancelled choice puts the last chosen file into the box again.
    if (const auto chosen = Choosers::openFile(this, request))
        chosenFile_ = *chosen;
    // This also overwrites a path typed by hand. A cancel before any file was chosen empties the
    // box.
    txtFilePath->setText(trimBlanks(chosenFile_));
}

void frmDataConv::SSComConv_Click() {
    // A press that arrives while an import is running is dropped.
    if (importing_)
        return;
    importing_ = true;
    PersonImport::Request request;
    // The box counts, not chosenFile_, so a typed path is imported as well.
    request.path = txtFilePath->text();
    request.key = updateKey();
    request.issueCnt = shared().IssueCnt;
    request.today = Clock::Today_Get();
    // The shared connection is lent as a plain pointer; its ownership stays with the shared state.
    const PersonImport::Outcome outcome =
        PersonImport::run(shared().UserConn.get(), request,
                          [this](int handled) { txtWorkCnt->setText(QString::number(handled)); });
    // Reset ahead of both outcomes and their message boxes, so the window can be closed and the
    // button used again.
    importing_ = false;
    if (outcome.failure) {
        // Nothing was stored.
        txtWorkCnt->setText(QStringLiteral("0"));
        Dialogs::message(outcome.failure->message);
        // After a cell format failure the mapping is shown afresh and the key goes back to "no
        // key". Other failures keep the key, so the operator can try again at once.
        if (outcome.failure->kind == PersonImport::Failure::Kind::CellFormat)
            Form_Clear();
        return;
    }
    // The total comes from the outcome, whatever the last progress call showed.
    txtWorkCnt->setText(QString::number(outcome.handled));
    Dialogs::message(
        PersonImport::completionText(trimBlanks(txtWorkCnt->text()), outcome.duplicates));
}

void frmDataConv::SSCommand1_Click() {
    Sample_Print();
}

// Each press writes a new workbook and opens it for the operator, who keeps it open.
void frmDataConv::Sample_Print() {
    AppError error;
    auto fill = [this](WorkbookWriter& writer, AppError*) {
        // Title_Print writes to the row held in sampleRow_, so this is set before the call; row 2
        // then takes the sample values.
        sampleRow_ = 1;
        Title_Print(writer);
        sampleRow_ = 2;
        CellLook centred;
        centred.centred = true;
        // The list constructor repeats "DATA" once for each import column, so the sample row is as
        // wide as the title row.
        writer.writeRow(sampleRow_, 1, QStringList(PersonImport::Columns, QStringLiteral("DATA")),
                        centred);
        return true;
    };
    if (!WorkbookViewer::writeAndShow(QStringLiteral("발급자료샘플"), fill, &error))
        Dialogs::message(numberedText(error, 2), MsgIcon::Critical);
}

void frmDataConv::Title_Print(WorkbookWriter& writer) {
    QStringList titles;
    for (int k = 1; k <= PersonImport::Columns; ++k)
        titles << fieldName(k);
    writer.writeRow(sampleRow_, 1, titles, CellLook::header());
    writer.setColumnWidth(1, PersonImport::Columns, 10);
}

void frmDataConv::SSComExit_Click() {
    ChildWindows::close(this);
}

void frmDataConv::closeEvent(QCloseEvent* event) {
    // An import holds the connection in its transaction until it ends.
    if (importing_) {
        // An ignored close event leaves the window open; the operator has to close it again after
        // the import.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
