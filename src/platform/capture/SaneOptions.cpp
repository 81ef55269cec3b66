#include "platform/capture/SaneOptions.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The allowed value nearest to `value` under the option's constraint.
double allowed(const SANE_Option_Descriptor& descriptor, double value) {
    const bool fixed = descriptor.type == SANE_TYPE_FIXED;
    auto number = [fixed](SANE_Word word) { return fixed ? SANE_UNFIX(word) : double(word); };
    if (descriptor.constraint_type == SANE_CONSTRAINT_RANGE) {
        const SANE_Range& range = *descriptor.constraint.range;
        const double low = number(range.min);
        const double high = number(range.max);
        double result = std::clamp(value, low, high);
        const double quant = number(range.quant);
        if (quant > 0)
            result = std::min(high, low + std::round((result - low) / quant) * quant);
        return result;
    }
    if (descriptor.constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        const SANE_Word* list = descriptor.constraint.word_list;
        double best = value;
        double distance = INFINITY;
        for (SANE_Word i = 1; i <= list[0]; ++i) {
            if (std::abs(number(list[i]) - value) < distance) {
                distance = std::abs(number(list[i]) - value);
                best = number(list[i]);
            }
        }
        return best;
    }
    return value;
}

}  // namespace

SANE_Int SaneOptions::find(const char* name, const SANE_Option_Descriptor** descriptor) const {
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle_, i);
        if (!d)
            return -1;
        if (d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap) &&
            SANE_OPTION_IS_SETTABLE(d->cap)) {
            *descriptor = d;
            return i;
        }
    }
}

SANE_Status SaneOptions::setString(const char* name, const QStringList& wanted) {
    const SANE_Option_Descriptor* d = nullptr;
    const SANE_Int index = find(name, &d);
    if (index < 0 || d->type != SANE_TYPE_STRING ||
        d->constraint_type != SANE_CONSTRAINT_STRING_LIST)
        return SANE_STATUS_UNSUPPORTED;
    for (const QString& want : wanted) {
        for (const SANE_String_Const* entry = d->constraint.string_list; *entry; ++entry) {
            if (want.compare(QString::fromUtf8(*entry), Qt::CaseInsensitive) != 0)
                continue;
            std::vector<char> value(size_t(std::max<SANE_Int>(d->size, 1)), 0);
            std::strncpy(value.data(), *entry, value.size() - 1);
            return sane_control_option(handle_, index, SANE_ACTION_SET_VALUE, value.data(),
                                       nullptr);
        }
    }
    return SANE_STATUS_UNSUPPORTED;
}

SANE_Status SaneOptions::setNumber(const char* name, double value) {
    const SANE_Option_Descriptor* d = nullptr;
    const SANE_Int index = find(name, &d);
    if (index < 0 || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) ||
        d->size != SANE_Int(sizeof(SANE_Word)))
        return SANE_STATUS_UNSUPPORTED;
    const double chosen = allowed(*d, value);
    SANE_Word word = d->type == SANE_TYPE_FIXED ? SANE_FIX(chosen) : SANE_Word(std::lround(chosen));
    return sane_control_option(handle_, index, SANE_ACTION_SET_VALUE, &word, nullptr);
}
