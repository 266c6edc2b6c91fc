/*
 * Describes one record per month that holds the figures of five tax forms, and declares the two
 * functions that work on a single form within it. Each form is a Group field followed by its
 * members, and the year and month in front of them are the key. groupMembers finds a form's fields
 * from their order and widths, and storeSeniatMonth uses that list to replace one form. The layout
 * is thus part of the logic: a wrong order or size here makes figures land outside the form being
 * stored.
 */
#pragma once
#include <string_view>
#include <vector>

#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// A Group has no list of members; they are the fields after it until their widths use up its size.
// A field new to FORMA30 must therefore stand before FORMA13, and its width must be added both to
// the 352 and to the record size: one more Decimal 15,2 takes 8 bytes and makes them 360 and 1582.
// Without the larger group size the walk would still stop after 44 fields, and F30TPAGAR, now the
// 45th, would no longer be stored when the month exists already. F31COMPLEMENTOS lies inside
// FORMA31, so a field added there raises three sizes.
#define FORMASENIAT_FIELDS(F)                  \
    F(ANIOF, Long, 0, 0)                       \
    F(MESF, Long, 0, 0)                        \
    F(FORMA30, Group, 352, 0)                  \
    F(F30EXCBASEIMPONIBLE, Decimal, 15, 2)     \
    F(F30EXCCREDITOFISCAL, Decimal, 15, 2)     \
    F(F30DEVBASEIMPONIBLE, Decimal, 15, 2)     \
    F(F30DEVCREDITOFISCAL, Decimal, 15, 2)     \
    F(F30IMPBASEIMPONIBLE, Decimal, 15, 2)     \
    F(F30IMPCREDITOFISCAL, Decimal, 15, 2)     \
    F(F30COMEXBASEIMPONIBLE, Decimal, 15, 2)   \
    F(F30COMEXCREDITOFISCAL, Decimal, 15, 2)   \
    F(F30COMIMBASEIMPONIBLE, Decimal, 15, 2)   \
    F(F30COMIMCREDITOFISCAL, Decimal, 15, 2)   \
    F(F30COMINBASEIMPONIBLE, Decimal, 15, 2)   \
    F(F30COMINCREDITOFISCAL, Decimal, 15, 2)   \
    F(F30COMIM10BASEIMPONIBLE, Decimal, 15, 2) \
    F(F30COMIM10CREDITOFISCAL, Decimal, 15, 2) \
    F(F30COMIM20BASEIMPONIBLE, Decimal, 15, 2) \
    F(F30COMIM20CREDITOFISCAL, Decimal, 15, 2) \
    F(F30COMIN10BASEIMPONIBLE, Decimal, 15, 2) \
    F(F30COMIN10CREDITOFISCAL, Decimal, 15, 2) \
    F(F30COMIN20BASEIMPONIBLE, Decimal, 15, 2) \
    F(F30COMIN20CREDITOFISCAL, Decimal, 15, 2) \
    F(F30TCPYCRBASEIMPONIBLE, Decimal, 15, 2)  \
    F(F30TCPYCRCREDITOFISCAL, Decimal, 15, 2)  \
    F(F30VEXEBASEIMPONIBLE, Decimal, 15, 2)    \
    F(F30VEXECREDITOFISCAL, Decimal, 15, 2)    \
    F(F30VEXPBASEIMPONIBLE, Decimal, 15, 2)    \
    F(F30VEXPCREDITOFISCAL, Decimal, 15, 2)    \
    F(F30VOTCBASEIMPONIBLE, Decimal, 15, 2)    \
    F(F30VOTCCREDITOFISCAL, Decimal, 15, 2)    \
    F(F30VOTNCBASEIMPONIBLE, Decimal, 15, 2)   \
    F(F30VOTNCCREDITOFISCAL, Decimal, 15, 2)   \
    F(F30VOTC10BASEIMPONIBLE, Decimal, 15, 2)  \
    F(F30VOTC10CREDITOFISCAL, Decimal, 15, 2)  \
    F(F30VOTC20BASEIMPONIBLE, Decimal, 15, 2)  \
    F(F30VOTC20CREDITOFISCAL, Decimal, 15, 2)  \
    F(F30VOTNC10BASEIMPONIBLE, Decimal, 15, 2) \
    F(F30VOTNC10CREDITOFISCAL, Decimal, 15, 2) \
    F(F30VOTNC20BASEIMPONIBLE, Decimal, 15, 2) \
    F(F30VOTNC20CREDITOFISCAL, Decimal, 15, 2) \
    F(F30TVEDBBASEIMPONIBLE, Decimal, 15, 2)   \
    F(F30TVEDBCREDITOFISCAL, Decimal, 15, 2)   \
    F(F30EXECCREDITOFISCAL, Decimal, 15, 2)    \
    F(F30TIMPA, Decimal, 15, 2)                \
    F(F30TIMPB, Decimal, 15, 2)                \
    F(F30TPAGAR, Decimal, 15, 2)               \
    F(FORMA13, Group, 468, 0)                  \
    F(F131BA, Decimal, 11, 0)                  \
    F(F131BB, Decimal, 15, 2)                  \
    F(F131BC, Decimal, 15, 2)                  \
    F(F132AA, Decimal, 11, 0)                  \
    F(F132AB, Decimal, 15, 2)                  \
    F(F132AC, Decimal, 15, 2)                  \
    F(F133BA, Decimal, 11, 0)                  \
    F(F133BB, Decimal, 15, 2)                  \
    F(F133BC, Decimal, 15, 2)                  \
    F(F133CA, Decimal, 11, 0)                  \
    F(F133CB, Decimal, 15, 2)                  \
    F(F133CC, Decimal, 15, 2)                  \
    F(F1391A, Decimal, 11, 0)                  \
    F(DIA, Long, 0, 0)                         \
    F(MES, Long, 0, 0)                         \
    F(F1391B, Decimal, 11, 0)                  \
    F(F1391C, Decimal, 11, 0)                  \
    F(F1392A, Decimal, 11, 0)                  \
    F(F1392B, Decimal, 15, 2)                  \
    F(F1392C, Decimal, 15, 2)                  \
    F(F1310A, Decimal, 11, 0)                  \
    F(F1310B, Decimal, 15, 2)                  \
    F(F1310C, Decimal, 15, 2)                  \
    F(F1311A, Decimal, 11, 0)                  \
    F(F1311B, Decimal, 15, 2)                  \
    F(F1311C, Decimal, 15, 2)                  \
    F(F1312A, Decimal, 11, 0)                  \
    F(F1312B, Decimal, 15, 2)                  \
    F(F1312C, Decimal, 15, 2)                  \
    F(F1313A, Decimal, 11, 0)                  \
    F(F1313B, Decimal, 15, 2)                  \
    F(F1313C, Decimal, 15, 2)                  \
    F(F1314AA, Decimal, 11, 0)                 \
    F(F1314AB, Decimal, 15, 2)                 \
    F(F1314AC, Decimal, 15, 2)                 \
    F(F1314BA, Decimal, 11, 0)                 \
    F(F1314BB, Decimal, 15, 2)                 \
    F(F1314BC, Decimal, 15, 2)                 \
    F(F1315A, Decimal, 11, 0)                  \
    F(F1315B, Decimal, 15, 2)                  \
    F(F1315C, Decimal, 15, 2)                  \
    F(F1316A, Decimal, 11, 0)                  \
    F(F1316B, Decimal, 15, 2)                  \
    F(F1316C, Decimal, 15, 2)                  \
    F(F1317A, Decimal, 11, 0)                  \
    F(F1317B, Decimal, 15, 2)                  \
    F(F1317C, Decimal, 15, 2)                  \
    F(F1318A, Decimal, 11, 0)                  \
    F(F1318B, Decimal, 15, 2)                  \
    F(F1318C, Decimal, 15, 2)                  \
    F(F1319AA, Decimal, 11, 0)                 \
    F(F1319AB, Decimal, 15, 2)                 \
    F(F1319AC, Decimal, 15, 2)                 \
    F(F1319BA, Decimal, 11, 0)                 \
    F(F1319BB, Decimal, 15, 2)                 \
    F(F1319BC, Decimal, 15, 2)                 \
    F(F1320A, Decimal, 11, 0)                  \
    F(F1320B, Decimal, 15, 2)                  \
    F(F1320C, Decimal, 15, 2)                  \
    F(F1321A, Decimal, 11, 0)                  \
    F(F1321B, Decimal, 15, 2)                  \
    F(F1321C, Decimal, 15, 2)                  \
    F(MONTO, Decimal, 15, 2)                   \
    F(EFECTIVO, Decimal, 15, 2)                \
    F(BONOS, Decimal, 15, 2)                   \
    F(FORMA26, Group, 314, 0)                  \
    F(F26CONCEPTO1A, Decimal, 15, 2)           \
    F(F26CONCEPTO1B, Decimal, 15, 2)           \
    F(F26CONCEPTO2A, Decimal, 15, 2)           \
    F(F26CONCEPTO2B, Decimal, 15, 2)           \
    F(F26CONCEPTO3A, Decimal, 15, 2)           \
    F(F26CONCEPTO3B, Decimal, 15, 2)           \
    F(F26CONCEPTO4A, Decimal, 15, 2)           \
    F(F26CONCEPTO4B, Decimal, 15, 2)           \
    F(F26CONCEPTO5A, Decimal, 15, 2)           \
    F(F26CONCEPTO5B, Decimal, 15, 2)           \
    F(F26CONCEPTO6A, Decimal, 15, 2)           \
    F(F26CONCEPTO6B, Decimal, 15, 2)           \
    F(F26CONCEPTO7A, Decimal, 15, 2)           \
    F(F26CONCEPTO7B, Decimal, 15, 2)           \
    F(F26CONCEPTO8A, Decimal, 15, 2)           \
    F(F26CONCEPTO8B, Decimal, 15, 2)           \
    F(F26CONCEPTO9B, Decimal, 15, 2)           \
    F(F26CONCEPTO10A, Decimal, 15, 2)          \
    F(F26CONCEPTO10APO10, Decimal, 15, 2)      \
    F(F26CONCEPTO10B, Decimal, 15, 2)          \
    F(F26CONCEPTO11A, Decimal, 15, 2)          \
    F(F26CONCEPTO11APO11, Decimal, 15, 2)      \
    F(F26CONCEPTO11B, Decimal, 15, 2)          \
    F(F26CONCEPTO12A, Decimal, 15, 2)          \
    F(F26CONCEPTO12APO12, Decimal, 15, 2)      \
    F(F26CONCEPTO12B, Decimal, 15, 2)          \
    F(F26CONCEPTO13B, Decimal, 15, 2)          \
    F(F26CONCEPTO14A, Decimal, 15, 2)          \
    F(F26CONCEPTO15A, Decimal, 15, 2)          \
    F(F26CONCEPTO16A, Decimal, 15, 2)          \
    F(F26CONCEPTO17A, Decimal, 11, 0)          \
    F(F26CONCEPTO17AA, Decimal, 15, 2)         \
    F(F26CONCEPTO18A, Decimal, 11, 0)          \
    F(F26CONCEPTO18AA, Decimal, 11, 0)         \
    F(F26CONCEPTO19A, Decimal, 15, 2)          \
    F(F26CONCEPTO20A, Decimal, 15, 2)          \
    F(F26CONCEPTO21A, Decimal, 15, 2)          \
    F(F26CONCEPTO22B, Decimal, 15, 2)          \
    F(F26CONCEPTO23B, Decimal, 15, 2)          \
    F(F26CONCEPTO24B, Decimal, 15, 2)          \
    F(FORMA28, Group, 216, 0)                  \
    F(F28CONCEPTO1A, Decimal, 15, 2)           \
    F(F28CONCEPTO1B, Decimal, 15, 2)           \
    F(F28CONCEPTO2A, Decimal, 15, 2)           \
    F(F28CONCEPTO2B, Decimal, 15, 2)           \
    F(F28CONCEPTO3A, Decimal, 15, 2)           \
    F(F28CONCEPTO3B, Decimal, 15, 2)           \
    F(F28CONCEPTO4A, Decimal, 15, 2)           \
    F(F28CONCEPTO4B, Decimal, 15, 2)           \
    F(F28CONCEPTO5A, Decimal, 15, 2)           \
    F(F28CONCEPTO5B, Decimal, 15, 2)           \
    F(F28CONCEPTO6A, Decimal, 15, 2)           \
    F(F28CONCEPTO6B, Decimal, 15, 2)           \
    F(F28CONCEPTO7A, Decimal, 15, 2)           \
    F(F28CONCEPTO8B, Decimal, 15, 2)           \
    F(F28CONCEPTO9A, Decimal, 15, 2)           \
    F(F28CONCEPTO10B, Decimal, 15, 2)          \
    F(F28CONCEPTO11B, Decimal, 15, 2)          \
    F(F28CONCEPTO12A, Decimal, 15, 2)          \
    F(F28CONCEPTO13A, Decimal, 15, 2)          \
    F(F28CONCEPTO14AN, Decimal, 15, 2)         \
    F(F28CONCEPTO14A, Decimal, 15, 2)          \
    F(F28CONCEPTO15A, Decimal, 15, 2)          \
    F(F28CONCEPTO16A, Decimal, 15, 2)          \
    F(F28CONCEPTO17A, Decimal, 15, 2)          \
    F(F28CONCEPTO18B, Decimal, 15, 2)          \
    F(F28CONCEPTO19B, Decimal, 15, 2)          \
    F(F28CONCEPTO20B, Decimal, 15, 2)          \
    F(FORMA31, Group, 216, 0)                  \
    F(F31CONCEPTO1A, Decimal, 15, 2)           \
    F(F31CONCEPTO1B, Decimal, 15, 2)           \
    F(F31CONCEPTO1C, Decimal, 15, 2)           \
    F(F31CONCEPTO2A, Decimal, 15, 2)           \
    F(F31CONCEPTO2B, Decimal, 15, 2)           \
    F(F31CONCEPTO2C, Decimal, 15, 2)           \
    F(F31CONCEPTO3C, Decimal, 15, 2)           \
    F(F31CONCEPTO4C, Decimal, 15, 2)           \
    F(F31CONCEPTO5C, Decimal, 15, 2)           \
    F(F31CONCEPTO6C, Decimal, 15, 2)           \
    F(F31CONCEPTO7C, Decimal, 15, 2)           \
    F(F31CONCEPTO8C, Decimal, 15, 2)           \
    F(F31CONCEPTO9C, Decimal, 15, 2)           \
    F(F31CONCEPTO10B, Decimal, 15, 2)          \
    F(F31CONCEPTO11B, Decimal, 15, 2)          \
    F(F31CONCEPTO12B, Decimal, 15, 2)          \
    F(F31CONCEPTO13B, Decimal, 15, 2)          \
    F(F31CONCEPTO14B, Decimal, 15, 2)          \
    F(F31CONCEPTO15B, Decimal, 15, 2)          \
    F(F31COMPLEMENTOS, Group, 64, 0)           \
    F(F311ACTIVOSTANGIBLESA, Decimal, 15, 2)   \
    F(F311ACTIVOSTANGIBLESB, Decimal, 15, 2)   \
    F(F312ACTIVOSTANGIBLESA, Decimal, 15, 2)   \
    F(F312ACTIVOSTANGIBLESB, Decimal, 15, 2)   \
    F(F313ACTIVOSTANGIBLESA, Decimal, 15, 2)   \
    F(F313ACTIVOSTANGIBLESB, Decimal, 15, 2)   \
    F(F314ACTIVOSTANGIBLESA, Decimal, 15, 2)   \
    F(F314ACTIVOSTANGIBLESB, Decimal, 15, 2)
// This is the file's only key, and storeSeniatMonth depends on it twice: a second record for the
// same ANIOF and MESF has to be refused as a duplicate, and the stored month is then read back
// through the same key. With other components, the duplicate and the lookup would no longer mean
// the same month.
#define FORMASENIAT_KEYS(K) K(KEYFOR00, "KeyFOR00", 0x02, "ANIOF MESF", "Por Año y Mes")
// The size 1574 is 8 for the two Longs plus the groups, 352 + 468 + 314 + 216 + 216, with each
// member counted once, inside its group. A 15-digit Decimal takes 8 bytes and an 11-digit one 6.
// FORMA13 is 19 triples of 6 + 8 + 8 (418), 26 for the F1391 fields with DIA and MES, and 24 for
// MONTO, EFECTIVO and BONOS. FORMA26 is 37 × 8 + 3 × 6, FORMA28 is 27 × 8, and FORMA31 is 19 × 8
// plus the 64 of F31COMPLEMENTOS.
CLINORA_FILE(FORMASENIAT, FOR, 1574, FORMASENIAT_FIELDS, FORMASENIAT_KEYS);

// The field numbers of a GROUP's members (nested groups and their members
// included): the fields after it whose widths make up its size.
std::vector<int> groupMembers(const data::FileDef& def, int groupNo);

// Stores the figures of one form group ("FORMA30", "FORMA13", ...) of the FOR
// buffer under its ANIOF and MESF: a month not stored yet is added; a month
// already there is read and changed in that group only, so the other forms'
// figures stay. The file must be open. Returns 0 or the runtime error code.
int storeSeniatMonth(std::string_view group);

}  // namespace clinora::core
