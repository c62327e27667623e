#pragma once

#include "lmconfig.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <variant>

// The keys of "settings.xml" as a table: one row per key in file order, with
// the value kind that says how it is written and read and the member that
// holds it. Reading, writing and copying walk this table, so a new key is one
// member and one row.
namespace lmconfigkeys {

enum class Kind {
    Bool, // "1"/"0"; reads "1" or "TRUE" in any case
    BoolInt, // "1"/"0"; reads any non-zero integer
    Int, // signed decimal; bad text reads 0
    Count, // a count chosen in the settings: bad text keeps the value, 0 to 1000
    UInt, // unsigned decimal; bad text reads 0
    UInt16, // unsigned, kept in 16 bits
    Int64, // signed 64-bit decimal
    Float, // %g, 6 digits; kept in 32 bits
    Double, // %g, 6 digits
    DoubleFull, // full precision; read back at 32-bit precision
    String, // as it is
    List, // ";"-joined
    Rect, // "X", "Y", "Width", "Height"
    RectClamped, // as Rect, X and Y at least 0
    Margins, // four named margins of one topic kind (arg: the kind)
    Format, // a value format, "M" = "TRUE" when the user chose it (arg: mask bit)
    Secret, // kept in the credential store; written empty (arg: slot)
    ExpUnit, // "pixel", "mm", "cm", "in"
    Language, // two-letter language code
    WorkDay, // seven "1"/"0" flags joined with ";"
    PrintMargins, // four integers joined with ";"
    UiTheme, // a stored 1 reads as 0
    ApplyTextPaste, // 2 or more reads as 0
    MultiApp, // a bool mirrored into "multiapp.cfg" on reading
    ReadOnlyBool, // read like a bool, never written
};

using Member = std::variant<std::monostate, bool LMConfig::*, int LMConfig::*, unsigned int LMConfig::*,
    quint16 LMConfig::*, qint64 LMConfig::*, float LMConfig::*, double LMConfig::*, QString LMConfig::*,
    QStringList LMConfig::*, QRect LMConfig::*>;

struct Key
{
    const char* name;
    Kind kind;
    Member member;
    int arg;
};

// Every key in file order.
const Key* keys(int& count);
// The key of an element name (exact case), or null.
const Key* findKey(const QString& name);

constexpr int kSecretCount = 4;
// Credential-store entry names of the secret slots.
QString secretName(int slot);

} // namespace lmconfigkeys
