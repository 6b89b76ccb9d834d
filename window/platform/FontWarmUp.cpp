#include "window/platform/FontWarmUp.h"

// The reading itself is each system's own (posix/, windows/).

FontWarmUp::~FontWarmUp()
{
    Wait();
}

void FontWarmUp::Wait()
{
    if (reader_.joinable())
        reader_.join();
}
