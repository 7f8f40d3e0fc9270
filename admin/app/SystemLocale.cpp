#include "admin/app/SystemLocale.h"

#include <QStringList>
#include <QtGlobal>

namespace quillery {

namespace {

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// The pattern without its time zone ("t"), which the core does not show, and what only
// surrounded it.
QString WithoutTimeZone(const QString& pattern) {
    QString result;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            result += c;
    }
    result.replace(QStringLiteral("()"), QString());
    result.replace(QStringLiteral("  "), QStringLiteral(" "));
    return result.trimmed();
}

// Group sizes and where grouping starts, as the locale writes whole numbers.
void ReadGrouping(const QLocale& locale, TLocaleFormats& formats) {
    const QString separator = locale.groupSeparator();
    const QStringList groups = locale.toString(Q_INT64_C(1234567890)).split(separator);
    if (groups.size() >= 2)
        formats.GroupSize = static_cast<int>(groups.at(groups.size() - 1).size());
    if (groups.size() >= 3)
        formats.HigherGroupSize = static_cast<int>(groups.at(groups.size() - 2).size());
    formats.MinimumGroupingDigits = 1;
    for (qint64 sample = 1000;
         sample < Q_INT64_C(1000000) && !locale.toString(sample).contains(separator); sample *= 10)
        ++formats.MinimumGroupingDigits;
}

void ReadNumberFormats(const QLocale& locale, TLocaleFormats& formats) {
    formats.DecimalSeparator = Utf8(locale.decimalPoint());
    if (!locale.numberOptions().testFlag(QLocale::OmitGroupSeparator) &&
        !locale.groupSeparator().isEmpty()) {
        formats.GroupSeparator = Utf8(locale.groupSeparator());
        ReadGrouping(locale, formats);
    }
}

void ReadDateFormats(const QLocale& locale, TLocaleFormats& formats) {
    formats.ShortDatePattern = Utf8(locale.dateFormat(QLocale::ShortFormat));
    formats.LongTimePattern = Utf8(WithoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
    formats.AmText = Utf8(locale.amText());
    formats.PmText = Utf8(locale.pmText());
    for (int month = 1; month <= 12; ++month) {
        const auto at = static_cast<std::size_t>(month - 1);
        formats.ShortMonthNames[at] = Utf8(locale.monthName(month, QLocale::ShortFormat));
        formats.LongMonthNames[at] = Utf8(locale.monthName(month, QLocale::LongFormat));
    }
    // Qt counts the days from Monday (1) to Sunday (7).
    for (int day = 1; day <= 7; ++day) {
        const auto at = static_cast<std::size_t>(day % 7);
        formats.ShortDayNames[at] = Utf8(locale.dayName(day, QLocale::ShortFormat));
        formats.LongDayNames[at] = Utf8(locale.dayName(day, QLocale::LongFormat));
    }
}

// Whether the system locale takes a category from the C locale: the first of LC_ALL, the
// category's own variable and LANG that is set names it, or none is set.
bool IsCategoryC(const char* variable) {
    QString name = qEnvironmentVariable("LC_ALL");
    if (name.isEmpty())
        name = qEnvironmentVariable(variable);
    if (name.isEmpty())
        name = qEnvironmentVariable("LANG");
    return name.isEmpty() || name == u"C" || name == u"POSIX" || name.startsWith(u"C.") ||
           name.startsWith(u"C@");
}

} // namespace

TLocaleFormats LocaleFormatsOf(const QLocale& locale) {
    TLocaleFormats formats;
    ReadNumberFormats(locale, formats);
    ReadDateFormats(locale, formats);
    return formats;
}

void InstallSystemLocaleFormats() {
    const QLocale system = QLocale::system();
    TLocaleFormats formats;
    if (!IsCategoryC("LC_NUMERIC"))
        ReadNumberFormats(system, formats);
    if (!IsCategoryC("LC_TIME"))
        ReadDateFormats(system, formats);
    InstallLocaleFormats(formats);
}

} // namespace quillery
