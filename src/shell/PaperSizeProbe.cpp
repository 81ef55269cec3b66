#include "shell/PaperSizeProbe.h"

#include "cardprint/frmissue.h"
#include "platform/print/CardPrinterModel.h"
#include "store/SharedState.h"

PaperSizeProbe::Result PaperSizeProbe::run(const Observer& observer) {
    frmissue& form = frmissue::form();
    Result result;
    result.reported = form.Printer_page();
    if (result.reported == 0) {
        result.outcome = Outcome::Unrecognised;
        return result;
    }
    if (observer.reported)
        observer.reported(result.reported);

    // A printer outside the accepted models takes no size; reading its size has warned once
    // already, and each try would only warn again.
    const QString& device = shared().OutputDevice;
    if (!device.isEmpty() && !CardPrinterModel::isAccepted(device)) {
        result.outcome = Outcome::NotFound;
        return result;
    }
    for (int n = 1; n <= LastNumber; ++n) {
        if (n != result.reported && form.Printer_pageSet(n)) {
            result.outcome = Outcome::Found;
            result.found = n;
            return result;
        }
        if (observer.refused)
            observer.refused(n);
    }
    result.outcome = Outcome::NotFound;
    return result;
}
