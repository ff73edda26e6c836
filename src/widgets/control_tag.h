#pragma once

// A control's tag: a small number kept on the control itself (its "tag"
// property), always written and read through an enum that names what it
// means. Windows and tests use the same two functions.

#include <QObject>
#include <QVariant>

#include <type_traits>

namespace vepe {

template <typename Tag>
    requires std::is_enum_v<Tag>
void setTag(QObject *control, Tag tag)
{
    control->setProperty("tag", static_cast<int>(tag));
}

template <typename Tag>
    requires std::is_enum_v<Tag>
Tag tagOf(const QObject *control)
{
    return static_cast<Tag>(control->property("tag").toInt());
}

// The button of a panel that opens and collapses.
enum class PanelTag { Open = 0, Collapsed = 1 };

} // namespace vepe
