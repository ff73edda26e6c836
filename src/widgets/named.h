#pragma once

// Gives a control the object name by which tests and style sheets find it.

#include <QString>

namespace vepe {

template <typename T>
T *named(T *object, const char *name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

} // namespace vepe
