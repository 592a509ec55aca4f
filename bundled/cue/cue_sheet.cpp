/*
 * Turns a CueSheet into the text of a cue sheet and back. Writing builds the text in UTF-8 and
 * narrows it to Latin-1 if every character fits; parsing widens to UTF-8 first and hands the lines
 * to CParser, which gives up at the first one out of place. Both directions use kTextFields, so
 * they agree on the keywords. Between lines the parser remembers the sheet so far and whether the
 * last track still waits for its index 1.
 */
#include "cue/cue_sheet.h"

#include <algorithm>
#include <charconv>

namespace
{
constexpr std::string_view kUtf8Remark = "REM CHARSET UTF-8";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kAudioMode = "AUDIO", kDataMode = "MODE1/2352";
constexpr std::string_view kBlanks = " \t";

// Ties a member of CdText to its keywords. They differ where a disc and a track name different
// things: `isrc` is UPC_EAN before the first track and ISRC after it.
struct TextField
{
    std::string_view discKeyword, trackKeyword;
    std::string CdText::*member;
};

constexpr TextField kTextFields[] = {
    {"TITLE", "TITLE", &CdText::title},
    {"PERFORMER", "PERFORMER", &CdText::performer},
    {"SONGWRITER", "SONGWRITER", &CdText::writer},
    {"COMPOSER", "COMPOSER", &CdText::composer},
    {"ARRANGER", "ARRANGER", &CdText::arranger},
    {"MESSAGE", "MESSAGE", &CdText::message},
    {"GENRE", "GENRE", &CdText::genre},
    {"UPC_EAN", "ISRC", &CdText::isrc},
    {"DISC_ID", "DISC_ID", &CdText::discId},
};

// Unsigned, so that the bytes of UTF-8 letters, 0x80 and up, do not count as less than a blank.
bool IsControl(unsigned char c) { return c < ' ' || c == 0x7F; }

std::optional<std::string> Utf8ToLatin1(std::string_view text)
{
    std::string latin1;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char lead = text[i];
        // Beyond ASCII, Latin-1 holds just U+0080 to U+00FF, whose UTF-8 leads are C2 and C3. C3
        // A9 gives 30C0 | 29 = 30E9, of which the char keeps E9.
        if (lead < 0x80)
            latin1 += char(lead);
        else if ((lead == 0xC2 || lead == 0xC3) && ++i < text.size() && (text[i] & 0xC0) == 0x80)
            latin1 += char(lead << 6 | (text[i] & 0x3F));
        else
            return std::nullopt;
    }
    return latin1;
}

std::string Latin1ToUtf8(std::string_view text)
{
    std::string utf8;
    for (const unsigned char c : text)
    {
        // The reverse: E9 becomes C0 | 3 and 80 | 29, so C3 A9.
        if (c < 0x80)
            utf8 += char(c);
        else
            utf8 += {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
    }
    return utf8;
}

std::string Quoted(std::string text)
{
    std::ranges::replace_if(text, IsControl, ' ');
    std::ranges::replace(text, '"', '\'');
    return '"' + text + '"';
}

// Keeps the last two digits only, so the number must be below 100; 7 gives 07.
std::string TwoDigits(size_t number) { return {char('0' + number / 10 % 10), char('0' + number % 10)}; }

// Sector 10000 is 133 seconds and 25 sectors, so 02:13:25. It must be below kMaxCueSectors for the
// minutes to fit.
std::string Position(uint32_t sector)
{
    const uint32_t seconds = sector / kSectorsPerSecond;
    return TwoDigits(seconds / 60) + ':' + TwoDigits(seconds % 60) + ':' + TwoDigits(sector % kSectorsPerSecond);
}

// `keyword` picks the disc's or the track's column of the table. An empty text gets no line, and
// so reads back as empty.
std::string TextLines(const CdText& text, std::string_view TextField::*keyword, const std::string& indent)
{
    std::string lines;
    for (const TextField& field : kTextFields)
        if (!(text.*field.member).empty())
            lines += indent + std::string(field.*keyword) + ' ' + Quoted(text.*field.member) + "\r\n";
    return lines;
}

/// Cuts the text up to the first of the delimiters off the front, and the delimiter with it.
std::string_view TakeUntil(std::string_view& text, std::string_view delimiters)
{
    // Without a delimiter the front is the whole text, and the minimum below keeps the cut from
    // passing the end. Delimiters that touch give an empty front, so CR LF yields an empty line,
    // which the parser passes over.
    const std::string_view front = text.substr(0, text.find_first_of(delimiters));
    text.remove_prefix(std::min(front.size() + 1, text.size()));
    return front;
}

/// Cuts the next word, or text in quotes, off a line.
std::string_view TakeWord(std::string_view& line)
{
    line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
    // Text in quotes may hold blanks, and without a closing quote it runs to the end of the line.
    if (!line.starts_with('"'))
        return TakeUntil(line, kBlanks);
    line.remove_prefix(1);
    return TakeUntil(line, "\"");
}

std::optional<uint32_t> ParseNumber(std::string_view word, uint32_t limit)
{
    uint32_t number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // `limit` is the first number refused. The test of `end` refuses a word such as 12x, and an
    // empty word is an error already.
    if (error != std::errc() || end != word.data() + word.size() || number >= limit)
        return std::nullopt;
    return number;
}

std::optional<uint32_t> ParsePosition(std::string_view word)
{
    // Each call cuts its part off `word`, so the order matters. 02:13:25 gives (2 * 60 + 13) * 75
    // + 25 = 10000; with a colon missing, a later part is empty and fails.
    const auto minutes = ParseNumber(TakeUntil(word, ":"), 100);
    const auto seconds = ParseNumber(TakeUntil(word, ":"), 60);
    const auto sectors = ParseNumber(word, kSectorsPerSecond);
    if (!minutes || !seconds || !sectors)
        return std::nullopt;
    return (*minutes * 60 + *seconds) * kSectorsPerSecond + *sectors;
}

/// Each step answers false for a line that the sheet must not have there.
class CParser
{
public:
    bool Line(std::string_view line)
    {
        // The three are initialised from left to right, which is the order of the words. A word
        // that is missing comes out empty.
        const std::string_view keyword = TakeWord(line), first = TakeWord(line), second = TakeWord(line);
        if (keyword == "FILE")
            return File(first, second);
        if (keyword == "TRACK")
            return Track(first, second);
        if (keyword == "INDEX")
            return Index(first, second);
        // An unreadable language counts as none and does not spoil the sheet; the line then passes
        // below as a REM.
        if (keyword == "REM" && first == "LANGUAGE")
            m_sheet.language = ParseNumber(second, UINT16_MAX + 1).value_or(0);
        // These say nothing about where the tracks lie in the file.
        for (const std::string_view passed : {"", "REM", "CATALOG", "CDTEXTFILE", "FLAGS", "PREGAP", "POSTGAP"})
            if (keyword == passed)
                return true;
        return Text(keyword, first);
    }

    std::optional<CueSheet> Finish() &&
    {
        // A start still due means that the last track never got its index 1.
        if (m_sheet.tracks.empty() || m_bStartDue)
            return std::nullopt;
        return std::move(m_sheet);
    }

private:
    bool File(std::string_view name, std::string_view type)
    {
        // An empty name fails too, as do "." and "..", because they hold nothing but dots and
        // blanks.
        const bool bare = name.find_first_of("\\/:") == name.npos && name.find_first_not_of(". ") != name.npos &&
                          std::ranges::none_of(name, IsControl);
        // A file name already set means a second FILE line, which is refused.
        if (!bare || type != "BINARY" || !m_sheet.file.empty())
            return false;
        m_sheet.file = name;
        return true;
    }

    bool Track(std::string_view number, std::string_view mode)
    {
        // Tracks must be numbered 1, 2, 3 without a gap. A number that did not parse equals
        // nothing and fails here, and a 100th track fails because ParseNumber stops at 99.
        if (m_sheet.file.empty() || m_bStartDue || (mode != kAudioMode && mode != kDataMode) ||
            ParseNumber(number, kMaxCdTracks + 1) != m_sheet.tracks.size() + 1)
            return false;
        m_sheet.tracks.push_back({.data = mode == kDataMode});
        m_bStartDue = true;
        return true;
    }

    bool Index(std::string_view numberWord, std::string_view positionWord)
    {
        std::vector<CueTrack>& tracks = m_sheet.tracks;
        const auto number = ParseNumber(numberWord, 100), position = ParsePosition(positionWord);
        if (!number || !position || tracks.empty())
            return false;
        // Other indexes, such as 00, need only be well formed and follow a TRACK line; their
        // positions are dropped.
        if (number != 1u)
            return true;
        // Refuses a second index 1 for one track, and a start that is not above that of the track
        // before.
        if (!m_bStartDue || (tracks.size() > 1 && position <= tracks[tracks.size() - 2].start))
            return false;
        tracks.back().start = *position;
        m_bStartDue = false;
        return true;
    }

    bool Text(std::string_view keyword, std::string_view value)
    {
        // Texts before the first TRACK line describe the disc, later ones the latest track. A
        // repeated keyword replaces the earlier value.
        const bool ofDisc = m_sheet.tracks.empty();
        const auto field =
            std::ranges::find(kTextFields, keyword, ofDisc ? &TextField::discKeyword : &TextField::trackKeyword);
        if (field == std::end(kTextFields))
            return false;
        (ofDisc ? m_sheet.text : m_sheet.tracks.back().text).*field->member = value;
        return true;
    }

    CueSheet m_sheet;
    bool m_bStartDue = false; // the last track has no index 1 yet
};
} // namespace

bool CueSheet::HasCdText() const
{
    return text != CdText{} ||
           std::ranges::any_of(tracks, [](const CueTrack& track) { return track.text != CdText{}; });
}

std::string WriteCueSheet(const CueSheet& sheet)
{
    std::string text = sheet.language ? "REM LANGUAGE " + std::to_string(sheet.language) + "\r\n" : "";
    text += TextLines(sheet.text, &TextField::discKeyword, "");
    text += "FILE " + Quoted(sheet.file) + " BINARY\r\n";
    for (size_t number = 1; const CueTrack& track : sheet.tracks)
    {
        text += "  TRACK " + TwoDigits(number++) + ' ' + std::string(track.data ? kDataMode : kAudioMode) + "\r\n";
        text += TextLines(track.text, &TextField::trackKeyword, "    ");
        text += "    INDEX 01 " + Position(track.start) + "\r\n";
    }
    // The sheet is converted as a whole, so one character outside Latin-1 keeps all of it in
    // UTF-8. The remark must come first, because ParseCueSheet looks for it only at the very
    // start.
    return Utf8ToLatin1(text).value_or(std::string(kUtf8Remark) + "\r\n" + text);
}

std::optional<CueSheet> ParseCueSheet(std::string_view text)
{
    // The mark is cut off, or it would stick to the first keyword; the remark may stay, being a
    // REM line. Anything else is taken for Latin-1, where every byte is a character.
    const bool marked = text.starts_with(kByteOrderMark);
    const std::string utf8 = marked || text.starts_with(kUtf8Remark)
                                 ? std::string(text.substr(marked ? kByteOrderMark.size() : 0))
                                 : Latin1ToUtf8(text);
    CParser parser;
    for (std::string_view rest = utf8; !rest.empty();)
        if (!parser.Line(TakeUntil(rest, "\r\n")))
            return std::nullopt;
    return std::move(parser).Finish();
}
