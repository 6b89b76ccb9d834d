#pragma once

// Function insertion with "Sin", before and after, in the marked-line
// notation of MarkedLine.h. One table for the rule (LineRulesTest) and for
// the window's commands that apply it (FunctionWindowTest).
struct FunctionCase {
    const char* before;
    const char* insert;   // function list, its button, the menus (CB3DblClick)
    const char* fromList; // the function list's own menu (N25Click)
};

inline constexpr FunctionCase kFunctionInsertionCases[] = {
    {"30", "Sin(30)|", "Sin(30)|"},
    {"2*", "2*Sin(|)", "2*Sin(|)"},
    {"", "Sin(|)", "Sin(|)"},
    {"1+2", "Sin(1+2)|", "Sin(1+2)|"},
    {"1+[2]", "1+Sin(2)|", "1+Sin(2)|"},
    // A whole-line selection counts as none for the list's command, as a
    // selection for its menu.
    {"[30]", "Sin(30)|", "Sin(30)|"},
    {"[2*]", "2*Sin(|)", "2*Sin(|)"},
    {"[1+2]", "Sin(1+2)|", "Sin(1+2)|"},
    // After an operator the menu's command appends even with a selection.
    {"[1]+", "Sin(1)|+", "1+Sin(|)"},
    // A number that ends in a blank is wrapped, not appended to.
    {" 2 ", "Sin( 2 )|", "Sin( 2 )|"},
    {"2+ ", "2+ Sin(|)", "2+ Sin(|)"},
};
