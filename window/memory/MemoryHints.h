#pragma once

#include <QString>

#include <cstddef>

// The two forms of the memory list's hint with its item count: the long one
// written by X->M, by loading a data file and when the application becomes
// active; the short one by MC and LMC.
inline QString LongMemoryHint(std::size_t count)
{
    return QStringLiteral("Список чисел в памяти ( элементов: %1 )").arg(count);
}

inline QString ShortMemoryHint(std::size_t count)
{
    return QStringLiteral("Список чисел в памяти: %1").arg(count);
}
