#pragma once
// A reader of vCard text for the tests, written from RFC 6350 and independent of the writer: it
// checks the physical lines (CR LF ends, at most 75 octets, each one valid UTF-8 on its own),
// unfolds them, and gives each card's properties with their values unescaped.

#include <map>
#include <string>
#include <vector>

namespace vcard_test {

struct Card {
    // Property name (without parameters) to its values, in order; a structured value's
    // components are split at the unescaped ";" and each one unescaped.
    std::map<std::string, std::vector<std::vector<std::string>>> properties;

    [[nodiscard]] std::string One(const std::string& name) const {
        const auto found = properties.find(name);
        return found == properties.end() || found->second.size() != 1 || found->second[0].empty()
                   ? std::string("<none>")
                   : found->second[0][0];
    }
    [[nodiscard]] std::size_t Count(const std::string& name) const {
        const auto found = properties.find(name);
        return found == properties.end() ? 0 : found->second.size();
    }
};

inline bool ValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80         ? 1
                                   : (c >> 5) == 6  ? 2
                                   : (c >> 4) == 14 ? 3
                                   : (c >> 3) == 30 ? 4
                                                    : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

// The components of a value, split at each ";" that no backslash escapes, then unescaped.
inline std::vector<std::string> Components(const std::string& value) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            parts.back() += next == 'n' || next == 'N' ? '\n' : next;
        } else if (c == ';') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// The cards of the text; `problem` says what is wrong with it, empty when nothing is.
inline std::vector<Card> ReadCards(const std::string& text, std::string& problem) {
    std::vector<std::string> physical;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            problem = "a line without CR LF at its end";
            return {};
        }
        physical.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    std::vector<std::string> logical;
    for (const std::string& line : physical) {
        if (line.size() > 75)
            problem = "a line of " + std::to_string(line.size()) + " octets: " + line;
        else if (!ValidUtf8(line))
            problem = "a line that is no UTF-8 on its own: " + line;
        if (!problem.empty())
            return {};
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !logical.empty())
            logical.back() += line.substr(1);
        else
            logical.push_back(line);
    }
    std::vector<Card> cards;
    bool inside = false;
    for (const std::string& line : logical) {
        if (line == "BEGIN:VCARD") {
            if (inside)
                problem = "BEGIN inside a card";
            inside = true;
            cards.emplace_back();
            continue;
        }
        if (line == "END:VCARD") {
            if (!inside)
                problem = "END outside a card";
            inside = false;
            continue;
        }
        const std::size_t colon = line.find(':');
        if (!inside || colon == std::string::npos) {
            problem = "a line outside a card or without a value: " + line;
            return {};
        }
        const std::string name = line.substr(0, std::min(colon, line.find(';')));
        cards.back().properties[name].push_back(Components(line.substr(colon + 1)));
    }
    if (inside)
        problem = "a card without its END";
    return cards;
}

} // namespace vcard_test
