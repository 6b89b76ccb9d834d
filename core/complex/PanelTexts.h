#pragma once

#include "core/engine/Extended.h"
#include "core/engine/Separators.h"

#include <string>
#include <string_view>

// What the complex-number panel writes: the texts of its fields, its result
// line and its protocol lines. Texts are Windows-1251. The panel holds a
// number in one of two forms: algebraic (real part, imaginary part) or
// exponential (modulus, argument in degrees).

// Between the two fields in the result line: " + j" (algebraic) or " * Ej"
// (exponential).
std::string_view FormSeparator(bool algebraic);

// The result line of a number: the two field texts as they stand, joined by
// the form's separator ("3 + j4", "5 * Ej53.1", "2*3 + jSqrt(2)").
std::string DisplayText(bool algebraic, std::string_view first, std::string_view second);

// An argument as the second field shows it: at most one decimal whatever the
// precision, with "." as the decimal point ("53.1", "-90", "340").
std::string ArgumentText(Extended degrees, const Separators& separators);

// A number written into the panel: both field texts and the result line. The
// parts of an algebraic number and a modulus follow the result picture; an
// argument follows ArgumentText.
struct ShownNumber {
    std::string first;
    std::string second;
    std::string display;
};
ShownNumber ShowNumber(bool algebraic, Extended first, Extended second,
                       const std::string& resultFormat, const Separators& separators);

// The protocol line of a computed operation:
// "(1 + j1) * (1 + j-1) = 2 + j0".
std::string OperationLine(std::string_view firstOperand, char operation,
                          std::string_view secondOperand, std::string_view result);

// The protocol line of a change of form: "3 + j4 = 5 * Ej53.1".
std::string ConversionLine(std::string_view before, std::string_view after);

// The names of the two fields as the Symbol face draws them ("r" shows as
// rho, "j" as phi). The names tell the state: "A =" / "B =" and "r =" /
// "j =" when idle, "A1 =" / "B1 =" and "r1 =" / "j1 =" while an operation
// waits for its second operand.
struct FieldPair {
    std::string first;
    std::string second;
};
FieldPair FieldCaptions(bool algebraic, bool pending);

// The hints of the two fields, which tell what each holds in a form.
FieldPair FieldHints(bool algebraic);

// The fields after "Очистить": zero, shown in exponential form as modulus 0
// at -90 degrees.
FieldPair ClearedFields(bool algebraic);

// The message shown when an operation button is pressed while another
// operation still waits for "=".
std::string OperationPendingMessage();
