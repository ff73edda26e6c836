#pragma once

// The "-" and "+" buttons beside a value of the service pages: square,
// bold, tagged StepTag::Down and StepTag::Up.

#include "widgets/control_tag.h"
#include "widgets/named.h"

#include <QPushButton>

#include <utility>

namespace vepe {

enum class StepTag { Down = 0, Up = 1 };

inline std::pair<QPushButton *, QPushButton *> makeStepButtons(const char *downName, const char *upName)
{
    auto *down = named(new QPushButton(QStringLiteral("-")), downName);
    auto *up = named(new QPushButton(QStringLiteral("+")), upName);
    setTag(down, StepTag::Down);
    setTag(up, StepTag::Up);
    for (QPushButton *b : {down, up}) {
        b->setFixedSize(36, 30);
        // The theme's padding would leave no room for the sign.
        b->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; font-weight: bold; }"));
    }
    return {down, up};
}

} // namespace vepe
