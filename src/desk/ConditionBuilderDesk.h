#pragma once

// What the condition builder needs of the issue desk, so that it does not depend on the
// desk's window.
class ConditionBuilderDesk {
  public:
    virtual ~ConditionBuilderDesk() = default;

    // Fills the list from PickQuery.
    virtual void IssueSelect() = 0;
    // Presses the desk's button that leaves list mode.
    virtual void SSComClose_Click() = 0;
    // Sets the desk window maximised.
    virtual void maximise() = 0;
};
