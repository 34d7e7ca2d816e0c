// The report's options; see report_options.h. Every accepted value is a row
// of a table: the periods' of STATS_PERIODS, the others' here.
#include "engine/report_options.h"

#include <initializer_list>

#include "data/stats_model.h"
#include "engine/stats_handlers.h"
#include "text/wide_text.h"

namespace {

// Each table is read both ways where needed: value_named goes from word to value, and
// report_grouping_name goes from value back to word.
struct NamedValue {
    const char16_t* text;
    int32_t value;
};

constexpr NamedValue GROUPING_VALUES[] = {
    {u"project", REPORT_BY_PROJECT}, {u"day", REPORT_BY_DAY}, {u"round", REPORT_BY_ROUND}};
constexpr NamedValue FORMAT_VALUES[] = {{u"text", REPORT_TEXT}, {u"csv", REPORT_CSV}, {u"json", REPORT_JSON}};

// The period whose report word is `text`; a custom range is given by its days, never by name.
bool period_named(const char16_t* text, int32_t* out) {
    for (int32_t period = 0; period < PERIOD_COUNT; period++) {
        // Skipping the custom span refuses its word after --period, where it would come without
        // any days.
        if (STATS_PERIODS[period].span != SPAN_CUSTOM && texts_equal(STATS_PERIODS[period].report_word, text)) {
            *out = period;
            return true;
        }
    }
    return false;
}

template <int N>
bool value_named(const NamedValue (&table)[N], const char16_t* text, int32_t* out) {
    for (const NamedValue& named : table) {
        if (texts_equal(named.text, text)) {
            *out = named.value;
            return true;
        }
    }
    return false;
}

// Marks the option given; false when it was given before.
bool first_time(bool* given) {
    if (*given) return false;
    *given = true;
    return true;
}

}  // namespace

bool is_report_option(const char16_t* word) {
    for (const char16_t* name : {u"--period", u"--from", u"--to", u"--by", u"--format"}) {
        if (texts_equal(word, name)) return true;
    }
    return false;
}

// In each branch first_time runs before the value is read, so a repeated option is refused and its
// first value stays. The flag is set even when the value then proves unknown, so a set flag alone
// does not prove a usable value.
bool take_report_option(ReportOptions* options, const char16_t* name, const char16_t* value) {
    if (texts_equal(name, u"--period"))
        return first_time(&options->has_period) && period_named(value, &options->period);
    if (texts_equal(name, u"--by"))
        return first_time(&options->has_grouping) && value_named(GROUPING_VALUES, value, &options->grouping);
    if (texts_equal(name, u"--format"))
        return first_time(&options->has_format) && value_named(FORMAT_VALUES, value, &options->format);
    if (texts_equal(name, u"--from")) return first_time(&options->has_from) && parse_range_date(value, &options->from);
    if (texts_equal(name, u"--to")) return first_time(&options->has_to) && parse_range_date(value, &options->to);
    // A new option needs a branch above and its name in is_report_option.
    return false;
}

bool settle_report_options(ReportOptions* options, const char16_t** out_word) {
    *out_word = nullptr;
    if (options->has_period && (options->has_from || options->has_to)) *out_word = u"--period";
    // Later checks overwrite the word of earlier ones: --period with a lone --from reports --from,
    // not --period.
    if (options->has_from != options->has_to) *out_word = options->has_from ? u"--from" : u"--to";
    // Equal days pass, giving a range of one day.
    if (options->has_from && options->has_to && options->from > options->to) *out_word = u"--from";
    if (*out_word != nullptr) return false;
    // Testing has_from is enough, as the checks above leave both ends given or neither.
    if (options->has_from) options->period = PERIOD_CUSTOM;
    if (!options->has_period && !options->has_from) options->period = PERIOD_THIS_WEEK;
    return true;
}

// `period` indexes the table directly, so it must lie from 0 to PERIOD_COUNT - 1.
const char16_t* report_period_name(int32_t period) { return STATS_PERIODS[period].report_word; }

const char16_t* report_grouping_name(int32_t grouping) {
    for (const NamedValue& named : GROUPING_VALUES) {
        if (named.value == grouping) return named.text;
    }
    // A value outside the table gets the default grouping's word, so the result is never null.
    return u"project";
}
