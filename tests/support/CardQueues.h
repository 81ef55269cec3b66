#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

#include "support/PrivateCups.h"

// Card printer queues on a private scheduler, each on the PDF card printer driver (Letter and
// CR80), the stripe fonts, and two layout files for card print tests. Start it once per test
// program, before anything asks for printers.
class CardQueues {
  public:
    static constexpr const char* Smart = "SMART_CARD";
    static constexpr const char* Rp90 = "DATACARD_RP90_CARD";
    static constexpr const char* Office = "OFFICE_LASER";  // no card printer model

    bool start(QString* error);
    PrivateCups& cups() { return cups_; }

    // The document of job `job` as received, once the scheduler has it; empty after 30 s.
    QByteArray received(int job);
    // How many jobs the scheduler has been given so far, whatever became of them.
    static int jobCount();
    // How many jobs `act` gave the scheduler.
    static int jobsGiven(const std::function<void()>& act);
    // The id of the job given last; 0 before the first.
    static int lastJob();

    // Layout files in the program folder's Cards: a front `name` with `head` as its head line,
    // a red picture at pictureBox() and the text "FRONT"; a back (name less ".cdf", "뒤.cdf")
    // with the head line "1#가로#N##" and the text "BACK". Both return their paths.
    static QString writeFront(const QString& programFolder, const QString& head,
                              const QString& name = QStringLiteral("card.cdf"));
    static QString writeBack(const QString& programFolder,
                             const QString& frontName = QStringLiteral("card.cdf"));
    static QRectF pictureBox() { return {400, 600, 1000, 800}; }
    static const QColor picture;

  private:
    PrivateCups cups_;
};
