#pragma once

// Internal: the field types given by declared column types, and the
// conversions between field values and what SQLite stores.

#include "Variant.h"

#include <QVariant>

namespace db::detail {

enum class FieldType
{
    Untyped,
    Integer,
    Long,
    Single,
    Double,
    Text,
    TextNonEmpty,
    Date
};

FieldType fieldTypeFromDecl(const QString &declaredType);

// What to store for value assigned to the field name; raises 3421 or 3315.
QVariant toStored(FieldType type, const QString &name, const Variant &value);

// The value read back from what SQLite holds.
Variant fromStored(FieldType type, const QVariant &stored);

} // namespace db::detail
