/*
 * Splits formula lines into target and expression, supplies the two functions that formulas can
 * call, and holds a separate XOR text scrambler. SI and MENSAJE receive text, cut it to 255 and
 * hand it to the runtime evaluator, so what they are given is an expression still to be evaluated,
 * not a finished value. Both become callable only in the bindings that bindFormulaFunctions has
 * been given.
 */
#include "core/shared/formulas.hpp"

#include <array>

#include "platform/data/errorclass.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/render.hpp"

namespace clinora::core {
namespace {

constexpr std::size_t kArgumentWidth = 255;

std::string_view trimLeft(std::string_view s) {
    const std::size_t b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string_view{} : s.substr(b);
}

std::string argument(std::string_view s) { return std::string(rt::clip(rt::utf8Left(s, kArgumentWidth))); }

std::string evaluated(std::string_view expression) { return rt::evaluate(expression).value.toString(); }

}  // namespace

void GETTOKENS(std::string_view line, std::string& target, std::string& expression) {
    std::string_view text = rt::utf8Left(rt::clip(trimLeft(line)), kArgumentWidth);
    // Only the blanks after the first word go, so that the equals sign ends up fourth: "REF =
    // X*2" becomes "REF=  X*2". A line with neither blank nor equals sign is taken whole.
    const std::size_t stop = std::min(text.find_first_of(" ="), text.size());
    const std::string joined = std::string(text.substr(0, stop)) + std::string(trimLeft(text.substr(stop)));
    static constexpr std::array<std::string_view, 12> kTargets{
        "V01=", "REF=", "T10=", "T09=", "T08=", "T07=", "T06=", "T05=", "T04=", "T03=", "T02=", "T01="};
    const std::string_view head = std::string_view(joined).substr(0, 4);
    for (std::string_view t : kTargets) {
        if (head == t) {
            target = joined.substr(0, 3);
            expression = std::string(trimLeft(std::string_view(joined).substr(4)));
            return;
        }
    }
    target.clear();
    expression = joined;
}

std::string SI(std::string_view condition, std::string_view whenTrue, std::string_view whenFalse) {
    const std::string value = evaluated(argument(condition));
    if (value.empty()) {
        rt::message("Ha ocurrido un error en función SI. Expresión ilegal", data::Title::Error, rt::Icon::Hand);
        return {};
    }
    const std::string branch = argument(rt::Value(value).toLong() == 1 ? whenTrue : whenFalse);
    // "[ABC]" gives ABC and "[]" an empty text; the size test keeps a lone bracket from making
    // size() - 2 wrap around.
    if (!branch.empty() && branch[0] == '[')
        return branch.size() < 2 ? std::string() : branch.substr(1, branch.size() - 2);
    return evaluated(branch);
}

// The 1 it returns makes SI take its second argument when this call is the condition.
std::string MENSAJE(std::string_view expression) {
    const std::string text = argument(expression);
    ui::beep();
    rt::message("Valor de " + text + " : " + evaluated(text), "Mensaje para depurar Fórmula", rt::Icon::Exclamation);
    return "1";
}

std::string FCRIPT(std::string_view text, Byte slot) {
    // 64 blocks of four key bytes from a fixed seed, each with its high bit
    // set, so that no ASCII character scrambles into a zero or a blank.
    static const std::array<std::array<unsigned char, 4>, 64> kKeys = [] {
        std::array<std::array<unsigned char, 4>, 64> k{};
        std::uint32_t x = 0x5EEDu;
        for (auto& block : k)
            for (unsigned char& c : block) {
                // The sequence must stay the same from run to run: with other constants or another
                // order, text scrambled before would no longer come back.
                x = x * 1103515245u + 12345u;
                c = static_cast<unsigned char>(0x80 | ((x >> 16) & 0x7F));
            }
        return k;
    }();
    // Slots count from 1 and the array from 0: slots 0 and 1 both use kKeys[0], 64 uses kKeys[63]
    // and 65 uses kKeys[31].
    const int block = slot == 0 ? 1 : slot > 64 ? 32 : slot;
    std::string out(rt::clip(text.substr(0, std::min<std::size_t>(text.size(), 256))));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ kKeys[block - 1][i % 4]);
    return std::string(rt::clip(out));
}

void bindFormulaFunctions(rt::Bindings& b) {
    b.bindFunction("SI", 3, rt::ExprType::String, [](std::span<const rt::Value> a) {
        return rt::Value(SI(a[0].toString(), a[1].toString(), a[2].toString()));
    });
    b.bindFunction("MENSAJE", 1, rt::ExprType::String,
                   [](std::span<const rt::Value> a) { return rt::Value(MENSAJE(a[0].toString())); });
}

}  // namespace clinora::core
