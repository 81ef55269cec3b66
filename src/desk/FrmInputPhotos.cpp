// The issue desk's photo hand-off: the photo box click into the photo roads, a picture file
// copied or cropped, the photo deleted, the photo path as the box's tooltip.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include "desk/DeskPhotoFiles.h"
#include "desk/DeskPhotoSeams.h"
#include "desk/FrmInput.h"
#include "desk/PhotoView.h"
#include "platform/Codepage.h"
#include "platform/Imaging.h"
#include "platform/Paths.h"
#include "platform/PhotoWriter.h"
#include "platform/ui/Choosers.h"
#include "platform/ui/Dialogs.h"
#include "store/SharedState.h"

namespace {

// Brings a picture from a device or file into the photo folder under the current person's photo
// name, and shows it in the box. PicFile_Get has to run before a path is built, and an empty
// PicFile ends the command. A click on the box goes through handOverPhoto to the function that
// deskPhotoSeams holds for the chosen InputDevice, while the picture-file button ends in
// copyPicture or cropPicture. Both handOverPhoto and cropPicture leave the target path in
// shared().PhotoPath.
const QString kAdd = QStringLiteral("ADD");

QString photoFolder() {
    return trimBlanks(shared().ImagePath);
}

// A picture that cannot be read: a missing file empties the box quietly, anything else says
// why.
void pictureFailed(PhotoView* box, const AppError& error) {
    if (error.number == AppError::FileNotFound || error.number == AppError::PathNotFound) {
        box->clear();
        return;
    }
    // The picture already shown stays in the box here; only a missing file or folder empties it.
    Dialogs::message(numberedText(error, 1));
}

}  // namespace

// Tells the operator itself, so callers just return on true. Only "N" counts as off: any other
// value, even an empty one, lets the photo commands run.
bool FrmInput::photosOff() const {
    if (copies_.DeskPicUse != QLatin1String("N"))
        return false;
    Dialogs::message(QStringLiteral("환경설정에서 사진유무에 체크되어있지 않습니다."));
    return true;
}

QString FrmInput::shownPhotoPath() {
    // Quiet, because a path wanted for display must not raise message boxes.
    PicFile_Get(Messages::Quiet);
    return PicFile.isEmpty() ? QString() : PhotoWriter::photoPath(photoFolder(), PicFile);
}

void FrmInput::loadPhotoBox(const QString& path) {
    if (path.isEmpty()) {
        Imgview->clear();
        return;
    }
    AppError error;
    const QImage picture = Imaging::read(path, &error);
    if (picture.isNull()) {
        pictureFailed(Imgview, error);
        return;
    }
    Imgview->setPicture(picture);
}

void FrmInput::Imgview_Click() {
    // The desk stays usable whatever a photo road does.
    try {
        // Qt does not support exceptions that leave a slot and pass through its event loop, so
        // whatever a device function throws has to end here as a message.
        handOverPhoto();
    } catch (const DbError& e) {
        Dialogs::message(e.error().description);
    } catch (const std::exception& e) {
        Dialogs::message(QString::fromLocal8Bit(e.what()));
    }
}

void FrmInput::handOverPhoto() {
    if (photosOff())
        return;
    if (!fieldOneGiven())
        return;
    PicFile_Get();
    if (PicFile.isEmpty())
        return;
    const QString photoPath = PhotoWriter::photoPath(photoFolder(), PicFile);
    shared().PhotoPath = photoPath;

    // Outside ADD mode the person must still be stored. If the fresh read finds no row, the desk
    // is cleared before any device starts, so no photo is taken for a deleted person. ADD mode
    // skips the check.
    if (EditMode != kAdd) {
        if (reReadShownPerson()->rowCount() == 0) {
            Dialogs::message(QStringLiteral("현재 자료가 데이타베이스에 존재하지 않습니다.\n확인후 "
                                            "작업 바랍니다."),
                             MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("자료확인"));
            Form_Clear();
            EditMode.clear();
            return;
        }
        IssueGrid_Load();
    }

    const DeskPhotoSeams& seams = deskPhotoSeams();
    const QString& device = shared().InputDevice;
    // Capturing photoPath by reference is sound only because the lambda is called within this
    // method. A device whose function is not set does nothing.
    auto hand = [this, &photoPath](const std::function<void(FrmInput&, const QString&)>& road) {
        if (road)
            road(*this, photoPath);
    };
    if (device == QLatin1String("VIDEO")) {
        hand(seams.videoCapture);
    } else if (device == QLatin1String("SVP5300")) {
        hand(seams.captureDevice);
    } else if (device == QLatin1String("SMART")) {
        const QString program = Paths::mapWindowsPath(QStringLiteral("C:\\Vq\\capture.exe"));
        if (!QFileInfo::exists(program)) {
            Dialogs::message(QStringLiteral("Capture 프로그램이 정상적으로 설치되지 않았습니다.\n"
                                            "설치경로 : ") +
                                 program,
                             MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("외부실행 오류"));
            return;
        }
        // With no function set, or when it answers false, the box keeps its picture.
        if (!seams.captureProgram || !seams.captureProgram(program, photoPath))
            return;
        const QString taken = Paths::findPath(photoFolder(), QFileInfo(photoPath).fileName());
        // The program may end without leaving a file. An empty path is caught here because
        // loadPhotoBox would empty the box on it.
        if (!taken.isEmpty()) {
            loadPhotoBox(taken);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    } else if (device == QLatin1String("Scanner")) {
        hand(seams.scan);
    } else if (device == QLatin1String("Camera")) {
        hand(seams.camera);
    }
    // "File", "FileCut" and any other value: pictures come from the picture-file button.
}

void FrmInput::SSComPic_Click() {
    if (photosOff())
        return;
    if (!fieldOneGiven())
        return;
    Choosers::FileRequest request;
    request.filters = {QStringLiteral("JPG Files (*.jpg *.JPG)"),
                       QStringLiteral("BMP Files (*.bmp *.BMP)"),
                       QStringLiteral("GIF Files (*.gif *.GIF)")};
    request.selectedFilter = request.filters.first();
    request.startFile = Paths::programFolder();
    request.title = QStringLiteral("Open File");
    // A cancelled chooser becomes an empty name, which also clears the name left from an earlier
    // choice and ends the command below.
    shared().OpenFileName = Choosers::openFile(this, request).value_or(QString());
    const QString file = shared().OpenFileName;
    if (file.isEmpty())
        return;
    // Every device value except "FileCut" copies the whole file, so this button also works while a
    // camera or scanner is set.
    if (shared().InputDevice == QLatin1String("FileCut"))
        cropPicture(file);
    else
        copyPicture(file);
}

void FrmInput::copyPicture(const QString& file) {
    AppError error;
    // The decoded image serves as a test and a preview only: a file that cannot be read is turned
    // away before the operator is asked anything.
    const QImage preview = Imaging::read(file, &error);
    if (preview.isNull()) {
        pictureFailed(Imgview, error);
        return;
    }
    // Only the box comes back when nothing is stored: the typed boxes stay as they are.
    const QImage shownBefore = Imgview->picture();
    Imgview->setPicture(preview);
    const MsgAnswer answer = Dialogs::message(QStringLiteral("현재 사진을 저장하시겠습니까?"),
                                              MsgIcon::None, MsgButtons::YesNo);
    PicFile_Get();
    if (PicFile.isEmpty()) {
        Imgview->setPicture(shownBefore);
        return;
    }
    const QString folder = photoFolder();
    if (!Paths::ensureFolder(folder)) {
        Imgview->setPicture(shownBefore);
        Dialogs::message(numberedText(AppError::pathNotFound(folder), 1));
        return;
    }
    // The answer counts only once the name and the folder are settled, so a folder that cannot be
    // made is told after a No as well.
    if (answer != MsgAnswer::Yes) {
        Imgview->setPicture(shownBefore);
        return;
    }
    // The chosen file's own bytes, unchanged, replace the photo in one step.
    QFile chosen(file);
    // Stays empty when the file cannot be opened or the write fails. Both cases fill error, so the
    // one test below restores the old picture and tells why.
    std::optional<QString> written;
    if (!chosen.open(QIODevice::ReadOnly))
        error = AppError::fileAccess(file, chosen.errorString());
    else
        written = PhotoWriter::writeBytes(chosen.readAll(), folder,
                                          PhotoWriter::photoPath(folder, PicFile), &error);
    if (!written) {
        Imgview->setPicture(shownBefore);
        Dialogs::message(numberedText(error, 1));
        return;
    }
    // Reading the stored file back makes the box show what is on disk, not the preview.
    loadPhotoBox(*written);
    Dialogs::message(QStringLiteral("저장되었습니다."));
}

void FrmInput::cropPicture(const QString& file) {
    PicFile_Get();
    if (PicFile.isEmpty())
        return;
    const QString photoPath = PhotoWriter::photoPath(photoFolder(), PicFile);
    shared().PhotoPath = photoPath;
    // An empty result from the crop function means success. With no function set, the code goes
    // straight on to show whatever photo is already stored.
    if (const auto& crop = deskPhotoSeams().cropFile) {
        if (const std::optional<AppError> error = crop(*this, file, photoPath)) {
            pictureFailed(Imgview, *error);
            return;
        }
    }
    // If no file of that name is found, the path is empty and loadPhotoBox empties the box.
    loadPhotoBox(Paths::findPath(photoFolder(), QFileInfo(photoPath).fileName()));
}

void FrmInput::SSCmdImgDel_Click() {
    if (photosOff())
        return;
    if (Imgview->isEmpty())
        return;
    if (Dialogs::message(QStringLiteral("현재 사진을 삭제하겠습니까?"), MsgIcon::None,
                         MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    PicFile_Get();
    if (PicFile.isEmpty())
        return;
    // Unlike the list's deletion, a missing file is told here too, and after any error the picture
    // stays in the box.
    if (const std::optional<AppError> error = DeskPhotoFiles::remove(photoFolder(), PicFile)) {
        Dialogs::message(numberedText(*error, 3));
        return;
    }
    Imgview->clear();
}
