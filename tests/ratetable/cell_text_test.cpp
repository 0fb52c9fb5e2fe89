#include "ratetable/cell_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace brisomat {
namespace {

// Texts around the cell's own room and far beyond it, with a zero byte and the euro sign
// inside, so that a cut, a byte read from the wrong place or a lost end shows.
std::vector<std::string> Texte() {
    std::vector<std::string> texte;
    for (const std::size_t laenge :
         {std::size_t{0}, std::size_t{1}, TZellenText::Innen - 1, TZellenText::Innen,
          TZellenText::Innen + 1, std::size_t{300}}) {
        std::string text;
        for (std::size_t i = 0; i < laenge; ++i)
            text += i == 3 ? '\0' : i == 5 ? '\x80' : static_cast<char>('a' + i % 26);
        texte.push_back(text);
    }
    return texte;
}

TEST(ZellenText, KeepsEveryLengthWhole) {
    for (const std::string& text : Texte()) {
        const TZellenText zelle(text);
        EXPECT_EQ(zelle.view(), text);
        EXPECT_EQ(zelle.size(), text.size());

        TZellenText kopie(zelle);
        std::string geaendert = text;
        if (!text.empty()) // a copy has bytes of its own
            kopie.data()[0] = geaendert[0] = '#';
        EXPECT_EQ(zelle, text);
        EXPECT_EQ(kopie, geaendert);
        const TZellenText genommen(std::move(kopie));
        EXPECT_EQ(genommen, geaendert);
    }
}

TEST(ZellenText, AssignsBetweenAllLengths) {
    for (const std::string& von : Texte())
        for (const std::string& auf : Texte()) {
            const TZellenText quelle(von);
            TZellenText kopiert(auf);
            kopiert = quelle;
            EXPECT_EQ(kopiert, von) << auf.size() << " <- " << von.size();
            EXPECT_EQ(quelle, von);

            TZellenText bewegt(auf);
            TZellenText weg(von);
            bewegt = std::move(weg);
            EXPECT_EQ(bewegt, von) << auf.size() << " <- " << von.size();

            TZellenText geschrieben(auf);
            std::copy(von.begin(), von.end(), geschrieben.Neu(von.size()));
            EXPECT_EQ(geschrieben, von) << auf.size() << " <- " << von.size();
        }
    for (const std::string& text : Texte()) {
        TZellenText zelle(text);
        const TZellenText& selbst = zelle;
        zelle = selbst;
        EXPECT_EQ(zelle, text);
        // A part of its own text, from the heap or from the cell.
        zelle.Setzen(zelle.view().substr(std::min<std::size_t>(2, text.size())));
        EXPECT_EQ(zelle, text.substr(std::min<std::size_t>(2, text.size())));
    }
}

} // namespace
} // namespace brisomat
