/*
 * Copies a locale's decimal point and group separator into a number format, by default the system
 * locale's.
 */
#include "ui/SystemNumberFormat.h"

#include <QLocale>

namespace plandor {

TNumberFormat NumberFormatOf(const QLocale& locale) {
    return {.DecimalSeparator = locale.decimalPoint().toStdString(),
            .ThousandSeparator = locale.groupSeparator().toStdString()};
}

TNumberFormat SystemNumberFormat() { return NumberFormatOf(QLocale::system()); }

}  // namespace plandor
