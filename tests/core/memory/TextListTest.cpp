/*
 * Tests a list that keeps its texts one after the other in a single run of bytes and marks where
 * each one ends. The first test drives the list and a plain vector of strings through the same
 * series of changes and compares them after each step, both as copied strings and through
 * iteration. The second builds a list directly from bytes and end positions.
 */
#include "core/memory/TextList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Every change of the list, one after the other, against a vector of
// strings doing the same: the ends after a change in the middle must follow.
TEST(TextList, EveryChangeMatchesAVectorOfStrings)
{
    // The two functions of a step must make the same change. They are plain function pointers, so
    // the lambdas cannot capture anything.
    struct Op {
        const char* what;
        void (*list)(TextList&);
        void (*model)(Texts&);
    };
    // The steps build on each other, so their order matters. For example, "erase two in the
    // middle" removes entries 2 and 3, the empty texts left between "$1F" and the 40 sevens. The
    // second number given to insert and erase is a count, while the vector takes an end position.
    const Op ops[] = {
        {"append", [](TextList& l) { l.push_back("12.5"); }, [](Texts& m) { m.push_back("12.5"); }},
        {"append empty", [](TextList& l) { l.push_back(""); }, [](Texts& m) { m.push_back(""); }},
        {"append long", [](TextList& l) { l.push_back(std::string(40, '7')); },
         [](Texts& m) { m.push_back(std::string(40, '7')); }},
        {"append", [](TextList& l) { l.push_back("-3"); }, [](Texts& m) { m.push_back("-3"); }},
        {"insert two empty at 1", [](TextList& l) { l.insert(1, 2); },
         [](Texts& m) { m.insert(m.begin() + 1, 2, std::string()); }},
        {"fill the first inserted", [](TextList& l) { l.replace(1, "$1F"); }, [](Texts& m) { m[1] = "$1F"; }},
        {"shorten the first", [](TextList& l) { l.replace(0, "1"); }, [](Texts& m) { m[0] = "1"; }},
        {"lengthen the last", [](TextList& l) { l.replace(l.size() - 1, "-3.25E+10"); },
         [](Texts& m) { m.back() = "-3.25E+10"; }},
        {"erase two in the middle", [](TextList& l) { l.erase(2, 2); },
         [](Texts& m) { m.erase(m.begin() + 2, m.begin() + 4); }},
        {"insert at the front", [](TextList& l) { l.insert(0, 1); }, [](Texts& m) { m.insert(m.begin(), ""); }},
        {"erase the first", [](TextList& l) { l.erase(0, 1); }, [](Texts& m) { m.erase(m.begin()); }},
        {"remove texts starting with a digit 1",
         [](TextList& l) { EXPECT_TRUE(l.remove_if([](std::string_view t) { return !t.empty() && t[0] == '1'; })); },
         [](Texts& m) { std::erase_if(m, [](const std::string& t) { return !t.empty() && t[0] == '1'; }); }},
        {"remove nothing", [](TextList& l) { EXPECT_FALSE(l.remove_if([](std::string_view) { return false; })); },
         [](Texts&) {}},
        {"append after removing", [](TextList& l) { l.push_back("0,5"); }, [](Texts& m) { m.push_back("0,5"); }},
        {"erase the last", [](TextList& l) { l.erase(l.size() - 1, 1); }, [](Texts& m) { m.pop_back(); }},
        {"clear", [](TextList& l) { l.clear(); }, [](Texts& m) { m.clear(); }},
        {"append to the cleared", [](TextList& l) { l.push_back("9"); }, [](Texts& m) { m.push_back("9"); }},
    };
    TextList list;
    Texts model;
    for (const Op& op : ops) {
        op.list(list);
        op.model(model);
        ASSERT_EQ(list.ToStrings(), model) << "after " << op.what;
        // Must come before the loop, which indexes the model by the list's own length.
        ASSERT_EQ(list.size(), model.size()) << "after " << op.what;
        std::size_t i = 0;
        for (std::string_view text : list)
            ASSERT_EQ(text, model[i++]) << "after " << op.what;
    }
}

TEST(TextList, AdoptTakesTextsLaidOutInBytesAndDropsTheRest)
{
    // Each number is the end of one text and the start of the next: [0,1) is "1", [1,1) is empty,
    // [1,4) is "-22" and [4,7) is "333". The bytes from 7 on belong to no text.
    const TextList list = TextList::Adopt("1-22333leftover", {1, 1, 4, 7});
    EXPECT_EQ(list.ToStrings(), (Texts{"1", "", "-22", "333"}));
    EXPECT_EQ(list, (TextList{"1", "", "-22", "333"}));
    EXPECT_NE(list, (TextList{"1", "-22", "", "333"})) << "the same bytes cut elsewhere are another list";
    EXPECT_EQ(TextList::Adopt("anything", {}), TextList());
}

} // namespace
