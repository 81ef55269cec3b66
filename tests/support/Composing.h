#pragma once

#include <memory>
#include <optional>

#include "cardprint/CardComposition.h"
#include "store/PersonRecord.h"

// The composition and the person a test composes its card sides with, as a print job or the
// desk hands them over.
namespace Composing {

inline std::optional<CardComposition>& slot() {
    static std::optional<CardComposition> composition;
    return composition;
}

// A fresh composition, as a new print job's.
inline void reset() {
    slot().emplace();
}

inline CardComposition& composition() {
    if (!slot())
        reset();
    return *slot();
}

inline std::shared_ptr<const PersonRecord>& person() {
    static std::shared_ptr<const PersonRecord> person;
    return person;
}

inline void use(std::shared_ptr<const PersonRecord> record) {
    person() = std::move(record);
}

// The person in use; without one, a record with empty texts, no photo and no current row.
inline const PersonRecord& record() {
    static const PlainPersonRecord empty;
    return person() ? *person() : empty;
}

}  // namespace Composing
