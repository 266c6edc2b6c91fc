#pragma once
// Support for user-written formulas, which assign to T01 .. T10, REF and V01
// ("T01 = PRECIO * 2"). Every expression is evaluated by the runtime's
// expression evaluator (platform/rt/expr.hpp) with the names bound at the
// moment; nothing here runs code of any other kind.
#include <string>
#include <string_view>

#include "core/dictionary/globals.hpp"
#include "platform/rt/expr.hpp"

namespace clinora::core {

// GETTOKENS: splits a formula line into its target (T01 .. T10, REF or V01,
// empty when the line assigns to none of them) and its expression.
// "  REF =  X*2" gives REF and X*2; "T11=5" gives no target and T11=5.
void GETTOKENS(std::string_view line, std::string& target, std::string& expression);

// SI(condition, whenTrue, whenFalse): the branch chosen by the condition's
// value taken as a whole number (1 the second argument, anything else the
// third); a branch written "[text]" is the text as it stands, any other is
// evaluated. A condition that evaluates to nothing shows "Ha ocurrido un
// error en función SI. Expresión ilegal" and gives an empty text.
std::string SI(std::string_view condition, std::string_view whenTrue, std::string_view whenFalse);

// MENSAJE(expression): shows "Valor de <expression> : <value>" in the box
// "Mensaje para depurar Fórmula" and gives "1", so that it can stand inside a
// formula while it is tried out.
std::string MENSAJE(std::string_view expression);

// FCRIPT: the program's own reversible scrambler of short texts (at most 256
// characters, trailing blanks dropped); slot 1 to 64 picks the key block
// (0 means 1, above 64 means 32). Scrambling twice with one slot gives the
// text back; an ASCII text always comes back whole. It hides nothing from
// anyone who has this code: not for secrets.
std::string FCRIPT(std::string_view text, Byte slot = 0);

// Binds SI and MENSAJE as functions of the expression language, so that
// formulas evaluated through `b` can call them.
void bindFormulaFunctions(rt::Bindings& b = rt::bindings());

}  // namespace clinora::core
