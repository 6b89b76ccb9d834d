#pragma once

// Every value the calculator computes is an 80-bit x87 extended number.
using Extended = long double;
