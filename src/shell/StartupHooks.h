#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "platform/AppError.h"

// The start-up sequence's steps that other parts of the program provide. A step that is not
// provided is skipped. A step returns the error that stops the sequence, or nothing.
using StartupStep = std::function<std::optional<AppError>()>;

struct StartupHooks {
    StartupStep showDataDesignDialog;           // FrmInputDesign, modal
    StartupStep loadDataDesign;                 // DataSetLoader::DATASET_Get, its error shown
    StartupStep createUserDb;                   // DatabaseCreation::DBCreation
    StartupStep createIssueDb;                  // DatabaseCreation::IssueDBCreation
    StartupStep showUnivNameDialog;             // FrmUnivName, modal, centred on the screen
    StartupStep showEnvSettingsDialog;          // FrmEnvirSet, modal, centred on the screen
    StartupStep dbConnect;                      // ConnectSteps::DBConnect; ends the program itself
    StartupStep cancelLeftOverJobs;             // HeldPrintJobs: held cards a dead run left
    std::function<QString()> databasePassword;  // the installation's database password
};

StartupHooks& startupHooks();
