#pragma once
// Locale-independent reading and writing of numbers, with the semantics of the C conversions
// the file formats are defined by ("%d", "%lf", "%s", "%.3lf", "%13.8lf"), without going through
// stdio or the process locale.

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvo {

// True for the characters that scanf treats as white space in the C locale.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Length of the real number at the start of text (sign included), its value in value; 0 when
// there is none. strtod's decimal grammar: digits with an optional point, an exponent only when
// it has digits, and the words inf, infinity and nan; the value is the correctly rounded one.
std::size_t realLength(std::string_view text, double& value);

// Reads fields from a text one conversion at a time, as sscanf does: each conversion skips
// leading blanks, then consumes the longest prefix that forms its field. A failed conversion
// consumes nothing.
class FieldScanner {
public:
    explicit FieldScanner(std::string_view text) : text_(text) {}

    bool readInt(int& value);  // "%d": optional sign, decimal digits; fails on overflow
    // "%lf": decimal real with optional exponent, inf and nan.
    bool readDouble(double& value) {
        skipBlanks();
        double v = 0.0;
        const std::size_t n = realLength(rest(), v);
        if (n == 0) return false;
        value = v;
        pos_ += n;
        return true;
    }
    // "%s": a run of non-blank characters. A word longer than maxChars is cut at maxChars and
    // the rest of it is skipped, so it never spills into the next conversion.
    bool readWord(std::string& word, std::size_t maxChars = std::string::npos);
    // The same, uncut, as a view into the text.
    bool readWord(std::string_view& word) {
        skipBlanks();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !isBlank(text_[pos_])) ++pos_;
        if (pos_ == start) return false;
        word = text_.substr(start, pos_ - start);
        return true;
    }
    // Only blanks remain.
    bool atEnd() {
        skipBlanks();
        return pos_ >= text_.size();
    }
    std::string_view rest() const { return text_.substr(pos_); }

private:
    void skipBlanks() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    }
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Leading decimal integer of a text, as atoi reads it: optional blanks and sign, then digits;
// no digits gives 0; values beyond int are clamped.
int leadingInt(std::string_view text);
// Leading decimal real of a text, as atof reads it; text that is no number gives 0.
double leadingDouble(std::string_view text);
// Parses a whole text as a real (blanks around it allowed); false when anything else is there.
bool parseDouble(std::string_view text, double& value);

// Appends value as "%.{decimals}lf" would print it in the C locale.
void appendFixed(std::string& out, double value, int decimals);
// Appends value as "%{width}.{decimals}lf": right-aligned in at least width characters.
void appendFixed(std::string& out, double value, int width, int decimals);
std::string formatFixed(double value, int decimals);
// Room a field of fixedFieldBackward may take: the longest "%.9f" of a double, with its sign.
inline constexpr std::size_t kFixedFieldRoom = 400;
// Writes value as "%{width}.{decimals}lf" ending just before end, which has at least
// kFixedFieldRoom bytes (and width) before it; returns where the field begins. Lines of several
// fields are made this way, from their end, and appended at once.
char* fixedFieldBackward(char* end, double value, int width, int decimals);
// Appends an integer as "%d", or right-aligned in width characters as "%{width}d".
void appendInt(std::string& out, long long value, int width = 0);

}  // namespace zelvo
