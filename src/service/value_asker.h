#pragma once

// How the service windows ask the operator for a number: through the
// console's value input window, given to them by the console. The window
// asking is the owner: only it waits while the question is open.

#include <QPointer>
#include <QWidget>

#include <functional>

namespace vepe {

struct ValueQuestion
{
    double maximum = 0.0;
    int value = 0;           // whole numbers
    double valueFloat = 0.0; // with decimals
    bool decimals = false;
};

// Gives the question back with the value the operator left in the window.
using ValueAsker = std::function<ValueQuestion(QWidget *owner, const ValueQuestion &question)>;

} // namespace vepe
