#pragma once

// The scales an engineer can put on each regulator term of the internal
// values chart: a ratio text such as "1:100" and the factor the term is
// multiplied by before it is drawn. The texts are ratios, the same in
// every language, so they are data and not translated.

#include <QString>
#include <QStringList>

namespace vepe {

// The 33 ratio texts, largest factor first: "1000:1" ... "1:1" ... "1:1000".
const QStringList &zoomTexts();

// Where "1:1" stands in zoomTexts(): the scale every list starts with.
inline constexpr int kZoomOneToOneIndex = 16;

// The factor of a ratio text; any text that is not one of zoomTexts()
// gives 0. A few factors are the controller engineers' rounded figures,
// not the exact ratio: "1:6" is 0.166 and "1:15" is 0.066.
double zoomFactor(const QString &text);

} // namespace vepe
