/*
 * Writes indented XML straight onto the end of a caller's string and refuses calls that would
 * break the markup. Nodes enter through BeginNode and text through BeginText; both finish a
 * pending Base64 group, and outside an attribute they close the open start tag. Until then the tag
 * stays open, so that attributes and namespace declarations can still join it. frames_ holds the
 * open elements, bindings_ the prefixes in scope, and mixed_ turns indentation off once an element
 * holds text. An operation that throws leaves the writer in the Error state, and CheckOpen turns
 * away later writes.
 */
#include "app/persistence/XmlTextWriter.h"

#include "platform/Exception.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>

namespace Lumaloop::Common {

namespace {

constexpr std::string_view XmlnsNamespace = "http://www.w3.org/2000/xmlns/";
constexpr std::string_view XmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

enum class Escaping {
    // Element text: &, < and > as entities, every line break as CR LF.
    Text,
    // Attribute values: &, <, > and " as entities, tab, LF and CR as character references.
    Attribute,
    // Comments, processing instructions, CDATA: line breaks as CR LF, nothing escaped.
    Markup,
    // Raw data: checked only.
    Raw,
};

std::string CodePointText(char32_t character)
{
    // Pads to at least four digits: 1 gives U+0001 and 0x1F600 gives U+1F600.
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
    return text;
}

[[noreturn]] void ThrowInvalidCharacter(char32_t character)
{
    // Names the character only: the text itself may be a password.
    throw Platform::ArgumentException(
        "The text holds the character " + CodePointText(character) + ", which XML 1.0 does not allow");
}

bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the UTF-8 sequence at `at`, after checking that it encodes a character XML allows.
std::size_t CheckedSequenceLength(std::string_view text, std::size_t at)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    // The lead byte alone tells the length. AppendEscaped calls this only for bytes from 0x80 up,
    // so a length of 1 means a stray continuation byte.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Leads 0xC0 and 0xC1 could only start overlong forms, and those above 0xF4 would pass
    // U+10FFFF. The size test must come before the loop, which reads the following bytes.
    if (length == 1 || lead < 0xC2 || lead > 0xF4 || at + length > text.size())
        throw Platform::ArgumentException("The text is not valid UTF-8");
    // Keeps the payload bits of the lead: five, four or three for lengths two, three and four. For
    // E2 82 AC that is 2, then 0x82, then 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            throw Platform::ArgumentException("The text is not valid UTF-8");
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // The smallest code point each length may encode, indexed by length. E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong.
    static constexpr char32_t shortest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    if (code < shortest[length] || code > 0x10FFFF)
        throw Platform::ArgumentException("The text is not valid UTF-8");
    // Surrogate halves encoded on their own, U+FFFE and U+FFFF.
    if (!IsXmlChar(code))
        ThrowInvalidCharacter(code);
    return length;
}

// Copies unchanged bytes in runs: runStart marks the first byte not yet copied, and flush appends
// everything up to i. Validity is checked in every mode, so even raw data cannot carry a forbidden
// control character or broken UTF-8.
void AppendEscaped(std::string& out, std::string_view text, Escaping escaping)
{
    std::size_t runStart = 0;
    std::size_t i = 0;
    auto flush = [&] { out.append(text.data() + runStart, i - runStart); };
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // A checked sequence stays in the current run and is copied with it.
            i += CheckedSequenceLength(text, i);
            continue;
        }
        const char* replacement = nullptr;
        std::size_t consumed = 1;
        switch (c) {
        case '&':
        case '<':
        case '>':
            if (escaping == Escaping::Text || escaping == Escaping::Attribute)
                replacement = c == '&' ? "&amp;" : c == '<' ? "&lt;" : "&gt;";
            break;
        case '"':
            if (escaping == Escaping::Attribute)
                replacement = "&quot;";
            break;
        case '\t':
            if (escaping == Escaping::Attribute)
                replacement = "&#x9;";
            break;
        case '\n':
            // A parser turns a literal line break or tab in an attribute into a space, so these
            // must be character references to survive.
            if (escaping == Escaping::Attribute)
                replacement = "&#xA;";
            else if (escaping != Escaping::Raw)
                replacement = "\r\n";
            break;
        case '\r':
            if (escaping == Escaping::Attribute)
                replacement = "&#xD;";
            else if (escaping != Escaping::Raw) {
                // A lone CR also becomes CR LF. When an LF follows, both are consumed together;
                // otherwise the LF would add a second line break.
                replacement = "\r\n";
                if (i + 1 < text.size() && text[i + 1] == '\n')
                    consumed = 2;
            }
            break;
        default:
            // Tab, LF and CR have their own cases above, so what is left below 0x20 is forbidden
            // by XML 1.0.
            if (c < 0x20)
                ThrowInvalidCharacter(c);
            break;
        }
        if (!replacement) {
            ++i;
            continue;
        }
        flush();
        out += replacement;
        i += consumed;
        // The next run starts after the replaced characters, so they are not copied as well.
        runStart = i;
    }
    flush();
}

bool IsNameChar(unsigned char c)
{
    // The character functions of <cctype> need an unsigned char; a negative char would be
    // undefined behaviour.
    return c >= 0x80 || std::isalnum(c) || c == '_' || c == '-' || c == '.';
}

// A name without a colon; characters beyond ASCII are taken as they are.
bool IsNcName(std::string_view name)
{
    if (name.empty())
        return false;
    // A digit, '-' or '.' may stand inside a name but not at its start: "a-1" passes, "1a" and
    // "-a" do not.
    unsigned char first = static_cast<unsigned char>(name.front());
    if (!(first >= 0x80 || std::isalpha(first) || first == '_'))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return IsNameChar(static_cast<unsigned char>(c)); });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

void AppendCharacterReference(std::string& out, char32_t character)
{
    char text[16];
    std::snprintf(text, sizeof text, "&#x%X;", static_cast<unsigned>(character));
    out += text;
}

[[noreturn]] void Fail(const std::string& message)
{
    throw Platform::InvalidOperationException(message);
}

[[noreturn]] void FailArgument(const std::string& message)
{
    throw Platform::ArgumentException(message);
}

// Puts the writer into its error state when the operation it guards throws.
struct ErrorOnThrow {
    XmlWriteState& state;
    // The number of exceptions in flight when the operation began. Comparing with it, not with
    // zero, keeps a writer used while another exception unwinds the stack from being marked as
    // failed.
    int exceptions = std::uncaught_exceptions();
    ~ErrorOnThrow()
    {
        if (std::uncaught_exceptions() > exceptions)
            state = XmlWriteState::Error;
    }
};

std::string QualifiedName(std::string_view prefix, std::string_view localName)
{
    return prefix.empty() ? std::string(localName) : std::string(prefix) + ":" + std::string(localName);
}

} // namespace

// The target may already hold text. Starting textEnd_ at its size makes IndentBeforeMarkup put no
// line break before the first node.
XmlTextWriter::XmlTextWriter(std::string& target)
    : out_(target)
    , textEnd_(target.size())
    , contentStart_(target.size())
{
}

void XmlTextWriter::CheckOpen(const char* token)
{
    if (state_ == XmlWriteState::Error || state_ == XmlWriteState::Closed)
        Fail(std::string("Token ") + token + " cannot be written: the writer is closed or failed");
}

void XmlTextWriter::BeginNode(const char* token)
{
    CheckOpen(token);
    if (inAttribute_)
        Fail(std::string("Token ") + token + " in state Attribute would result in an invalid XML document");
    // Leftover Base64 bytes belong to the content before this node, so they go out before anything
    // of the node itself.
    FlushBase64();
    if (startTagOpen_)
        CloseStartTag();
}

void XmlTextWriter::BeginText(const char* token)
{
    // Inside an attribute the start tag must stay open, so BeginNode is bypassed and neither
    // mixed_ nor the state changes.
    if (inAttribute_) {
        CheckOpen(token);
        FlushBase64();
        return;
    }
    BeginNode(token);
    if (frames_.empty())
        Fail(std::string("Token ") + token + " outside the root element would result in an invalid XML document");
    // From here on the element's white space counts as content, so no indentation may be added to
    // it.
    mixed_ = true;
    state_ = XmlWriteState::Content;
}

// Starts a new line with one tab for each open element, unless the element holds text or the
// output ends exactly where text ended. Callers run it before pushing their own frame, so a child
// of the root gets one tab.
void XmlTextWriter::IndentBeforeMarkup()
{
    if (!mixed_ && out_.size() != textEnd_) {
        out_ += "\r\n";
        out_.append(frames_.size(), '\t');
    }
}

// Writes the declarations the writer made itself after the caller's attributes. Holding them back
// until now lets an explicit xmlns attribute take the place of one of them.
void XmlTextWriter::EndStartTagAttributes()
{
    for (const auto& declaration : pendingDeclarations_) {
        out_ += declaration.prefix.empty() ? " xmlns=\"" : " xmlns:" + declaration.prefix + "=\"";
        AppendEscaped(out_, declaration.ns, Escaping::Attribute);
        out_ += '"';
    }
    pendingDeclarations_.clear();
    // Duplicate names matter only within one start tag.
    attributeNames_.clear();
    startTagOpen_ = false;
}

void XmlTextWriter::CloseStartTag()
{
    EndStartTagAttributes();
    out_ += '>';
    // Lets EndElement see that nothing has been written since the '>', so that an empty element
    // with a full end tag stays on one line.
    contentStart_ = out_.size();
    state_ = XmlWriteState::Content;
}

std::optional<std::string> XmlTextWriter::NamespaceOf(std::string_view prefix) const
{
    if (prefix == "xml")
        return std::string(XmlNamespace);
    // Searched from the newest binding back, so an inner declaration hides an outer one of the
    // same prefix.
    for (auto binding = bindings_.rbegin(); binding != bindings_.rend(); ++binding) {
        if (binding->prefix == prefix)
            return binding->ns;
    }
    // Without a default declaration the empty prefix means "no namespace", which is an answer. Any
    // other unknown prefix is unbound and gives nullopt.
    if (prefix.empty())
        return std::string();
    return std::nullopt;
}

// Finds a prefix that can be used for `ns` at this point. If an outer element binds p to A and an
// inner one binds p to B, asking for A inside gives nullopt. The result may be the empty prefix,
// which suits elements but not attributes.
std::optional<std::string> XmlTextWriter::LookupPrefix(std::string_view ns) const
{
    if (ns == XmlNamespace)
        return std::string("xml");
    for (auto binding = bindings_.rbegin(); binding != bindings_.rend(); ++binding) {
        // A binding counts only while an inner one does not hide its prefix.
        if (binding->ns == ns && NamespaceOf(binding->prefix) == binding->ns)
            return binding->prefix;
    }
    return std::nullopt;
}

// The binding counts for lookups at once, while its text waits in pendingDeclarations_ until the
// start tag closes. The copy into bindings_ must come first, as the second line moves the strings
// away.
void XmlTextWriter::Declare(std::string prefix, std::string ns)
{
    bindings_.push_back({ prefix, ns });
    pendingDeclarations_.push_back({ std::move(prefix), std::move(ns) });
}

void XmlTextWriter::WriteStartDocument()
{
    WriteStartDocument(XmlStandalone::No);
}

// Writes nothing and ignores its argument. Leaving the Start state is its whole effect, which
// makes a second call fail.
void XmlTextWriter::WriteStartDocument(XmlStandalone)
{
    ErrorOnThrow guard { state_ };
    CheckOpen("StartDocument");
    if (state_ != XmlWriteState::Start)
        Fail("WriteStartDocument needs to be the first call");
    // The documents carry no XML declaration.
    state_ = XmlWriteState::Prolog;
}

void XmlTextWriter::WriteEndDocument()
{
    ErrorOnThrow guard { state_ };
    CheckOpen("EndDocument");
    // An open attribute has to end first, because EndElement refuses to run inside one.
    if (inAttribute_)
        WriteEndAttribute();
    while (!frames_.empty())
        WriteEndElement();
    FlushBase64();
    if (!rootDone_)
        Fail("The document has no root element");
    state_ = XmlWriteState::Closed;
}

void XmlTextWriter::WriteDocType(std::string_view name, std::optional<std::string_view> publicId,
    std::optional<std::string_view> systemId, std::optional<std::string_view> internalSubset)
{
    ErrorOnThrow guard { state_ };
    BeginNode("DocumentType");
    // Allowed once, and only before the root element.
    if (!frames_.empty() || rootDone_ || docTypeDone_)
        Fail("Token DocumentType in this state would result in an invalid XML document");
    if (!IsNcName(name))
        FailArgument("Not a valid name for a document type");
    IndentBeforeMarkup();
    out_ += "<!DOCTYPE ";
    out_ += name;
    // Identifiers are written between quotation marks without escaping, so one that holds a
    // quotation mark cannot be represented.
    auto quoted = [&](std::string_view value) {
        if (value.find('"') != std::string_view::npos)
            FailArgument("A document type identifier cannot hold a quotation mark");
        out_ += " \"";
        AppendEscaped(out_, value, Escaping::Raw);
        out_ += '"';
    };
    if (publicId) {
        out_ += " PUBLIC";
        quoted(*publicId);
        // After PUBLIC the syntax wants both identifiers, so a missing system identifier is
        // written as an empty one.
        quoted(systemId.value_or(""));
    } else if (systemId) {
        out_ += " SYSTEM";
        quoted(*systemId);
    }
    if (internalSubset) {
        out_ += '[';
        // Only characters and line breaks are handled here; the subset's syntax is the caller's
        // concern.
        AppendEscaped(out_, *internalSubset, Escaping::Markup);
        out_ += ']';
    }
    out_ += '>';
    docTypeDone_ = true;
    state_ = XmlWriteState::Prolog;
}

// Opens an element and settles its prefix: a given prefix is kept, a missing one is looked up from
// the namespace, and a declaration is added only where the scope does not already say the same.
// The name checks come before the tag's text is written.
void XmlTextWriter::WriteStartElement(std::string_view prefix, std::string_view localName, std::string_view ns)
{
    ErrorOnThrow guard { state_ };
    BeginNode("StartElement");
    if (frames_.empty() && rootDone_)
        Fail("Writing a second root element would result in an invalid XML document");
    if (!IsNcName(localName) || (!prefix.empty() && !IsNcName(prefix)))
        FailArgument("Not a valid element name");
    std::string elementPrefix(prefix);
    bool declare = false;
    if (ns.empty()) {
        if (!prefix.empty())
            FailArgument("Cannot use a prefix with an empty namespace");
        // An element in no namespace needs xmlns="" only where an outer default namespace would
        // otherwise claim it.
        declare = NamespaceOf("") != "";
    } else if (prefix.empty()) {
        // Reuses whatever prefix is in scope for the namespace, so an unprefixed child in "u"
        // below an element that binds p to "u" is written as p:child. With none in scope, the
        // namespace becomes the default one.
        auto bound = LookupPrefix(ns);
        if (bound)
            elementPrefix = *bound;
        else
            declare = true;
    } else {
        declare = NamespaceOf(prefix) != ns;
    }
    IndentBeforeMarkup();
    std::string name = QualifiedName(elementPrefix, localName);
    out_ += '<';
    out_ += name;
    // The binding count is saved before Declare, so that EndElement drops this element's
    // declarations along with it. mixed_ is saved but not reset: an element inside mixed content
    // is not indented either.
    frames_.push_back({ std::move(name), mixed_, bindings_.size() });
    if (declare)
        Declare(elementPrefix, std::string(ns));
    startTagOpen_ = true;
    state_ = XmlWriteState::Element;
}

// Ends the innermost element, as "<a />" when its start tag is still open, or as "<a></a>" when
// fullEndTag asks for it. Afterwards the parent's indentation mode and namespace scope are
// restored.
void XmlTextWriter::EndElement(bool fullEndTag)
{
    ErrorOnThrow guard { state_ };
    CheckOpen("EndElement");
    if (inAttribute_)
        Fail("Token EndElement in state Attribute would result in an invalid XML document");
    FlushBase64();
    if (frames_.empty())
        Fail("There was no XML start tag open");
    if (startTagOpen_ && !fullEndTag) {
        EndStartTagAttributes();
        out_ += " />";
    } else {
        if (startTagOpen_)
            CloseStartTag();
        Frame& frame = frames_.back();
        // The end tag gets its own line only after child markup: not in mixed content, not
        // directly after the start tag, and not directly after text. One tab fewer than the open
        // elements lines it up with its start tag.
        if (!mixed_ && out_.size() != contentStart_ && out_.size() != textEnd_) {
            out_ += "\r\n";
            out_.append(frames_.size() - 1, '\t');
        }
        out_ += "</";
        out_ += frame.qualifiedName;
        out_ += '>';
    }
    // These values are read from the frame, so they must be restored before it is popped.
    mixed_ = frames_.back().parentMixed;
    bindings_.resize(frames_.back().bindingsStart);
    frames_.pop_back();
    // Stays true once the root has closed, which is how a second root or a late document type is
    // noticed.
    rootDone_ = rootDone_ || frames_.empty();
    state_ = XmlWriteState::Content;
}

void XmlTextWriter::WriteEndElement()
{
    EndElement(false);
}

void XmlTextWriter::WriteFullEndElement()
{
    EndElement(true);
}

// Begins an attribute but writes nothing yet: the value gathers in attributeValue_ until
// WriteEndAttribute. Namespace declarations take a path of their own, with declaredPrefix_ set for
// as long as the attribute is open.
void XmlTextWriter::WriteStartAttribute(std::string_view prefix, std::string_view localName, std::string_view ns)
{
    ErrorOnThrow guard { state_ };
    CheckOpen("StartAttribute");
    if (!startTagOpen_ || inAttribute_)
        Fail("Token StartAttribute in this state would result in an invalid XML document");
    FlushBase64();
    if ((!prefix.empty() && !IsNcName(prefix)) || !IsNcName(localName))
        FailArgument("Not a valid attribute name");
    declaredPrefix_.reset();
    std::string attributePrefix(prefix);
    if (prefix == "xmlns" || (prefix.empty() && localName == "xmlns") || ns == XmlnsNamespace) {
        if (!ns.empty() && ns != XmlnsNamespace)
            FailArgument("The prefix xmlns is reserved for namespace declarations");
        // An empty prefix stands for the default namespace: a plain xmlns gives "", while xmlns:p
        // gives "p".
        declaredPrefix_ = localName == "xmlns" && prefix != "xmlns" ? std::string() : std::string(localName);
        attributeQualifiedName_ = declaredPrefix_->empty() ? std::string("xmlns") : "xmlns:" + *declaredPrefix_;
    } else {
        if (ns.empty()) {
            if (!prefix.empty())
                FailArgument("Cannot use a prefix with an empty namespace");
        } else if (prefix.empty()) {
            // Attributes never take the default namespace: find a prefix, or make one from the depth.
            auto bound = LookupPrefix(ns);
            // An empty bound prefix is no use here, since an attribute without a prefix is in no
            // namespace.
            if (bound && !bound->empty()) {
                attributePrefix = *bound;
            } else {
                // Appended piece by piece: "p" + std::to_string trips a false -Wrestrict of g++ 12.
                const std::string depth = std::to_string(frames_.size());
                attributePrefix = 'p';
                attributePrefix += depth;
                // Tries p and the depth first, then adds a counter until the name is free: in the
                // third open element p3, then p3_1, then p3_2. The resize cuts the previous suffix
                // off before the next is added.
                for (int suffix = 1; NamespaceOf(attributePrefix); ++suffix) {
                    attributePrefix.resize(1 + depth.size());
                    attributePrefix += '_';
                    attributePrefix += std::to_string(suffix);
                }
                Declare(attributePrefix, std::string(ns));
            }
        } else if (NamespaceOf(prefix) != ns) {
            Declare(attributePrefix, std::string(ns));
        }
        attributeQualifiedName_ = QualifiedName(attributePrefix, localName);
    }
    // Compared by the name as written, after the prefix is settled, so a generated prefix is
    // covered too.
    if (std::find(attributeNames_.begin(), attributeNames_.end(), attributeQualifiedName_) != attributeNames_.end())
        FailArgument("'" + attributeQualifiedName_ + "' is a duplicate attribute name");
    attributeNames_.push_back(attributeQualifiedName_);
    attributeValue_.clear();
    inAttribute_ = true;
    state_ = XmlWriteState::Attribute;
}

void XmlTextWriter::WriteEndAttribute()
{
    ErrorOnThrow guard { state_ };
    CheckOpen("EndAttribute");
    if (!inAttribute_)
        Fail("Token EndAttribute in this state would result in an invalid XML document");
    // Leftover Base64 bytes are still part of this value, so they are flushed before the attribute
    // is closed and its value copied out.
    FlushBase64();
    inAttribute_ = false;
    if (declaredPrefix_) {
        std::string ns = declaredNamespace_;
        declaredNamespace_.clear();
        // Only bindings made by the current element are searched. The same prefix bound further
        // out may be redefined here.
        std::size_t scope = frames_.back().bindingsStart;
        auto same = std::find_if(bindings_.begin() + static_cast<std::ptrdiff_t>(scope), bindings_.end(),
            [&](const Binding& binding) { return binding.prefix == *declaredPrefix_; });
        // The element's own name or an earlier attribute already relies on this prefix, so a
        // different namespace would change what was written before.
        if (same != bindings_.end() && same->ns != ns)
            Fail("The prefix '" + *declaredPrefix_ + "' is bound to two namespaces in one start tag");
        if (same == bindings_.end())
            bindings_.push_back({ *declaredPrefix_, ns });
        // The attribute now writes the declaration itself. Were the pending one kept, the tag
        // would carry the same xmlns attribute twice.
        std::erase_if(pendingDeclarations_, [&](const Binding& binding) { return binding.prefix == *declaredPrefix_; });
        declaredPrefix_.reset();
    }
    out_ += ' ';
    out_ += attributeQualifiedName_;
    out_ += "=\"";
    // Already escaped while it was gathered, so it must not be escaped again.
    out_ += attributeValue_;
    out_ += '"';
    attributeValue_.clear();
    state_ = XmlWriteState::Element;
}

void XmlTextWriter::WriteCData(std::string_view text)
{
    ErrorOnThrow guard { state_ };
    // Tested here because BeginText accepts an open attribute, where a CDATA section has no place.
    if (inAttribute_)
        Fail("Token CDATA in state Attribute would result in an invalid XML document");
    BeginText("CDATA");
    out_ += "<![CDATA[";
    std::size_t start = 0;
    // "]]>" would end the section: split it over two sections.
    for (std::size_t end; (end = text.find("]]>", start)) != std::string_view::npos; start = end + 2) {
        // The two brackets stay in this section and the '>' opens the next: "a]]>b" becomes
        // <![CDATA[a]]]]><![CDATA[>b]]>.
        AppendEscaped(out_, text.substr(start, end + 2 - start), Escaping::Markup);
        out_ += "]]><![CDATA[";
    }
    AppendEscaped(out_, text.substr(start), Escaping::Markup);
    out_ += "]]>";
    textEnd_ = out_.size();
}

void XmlTextWriter::WriteComment(std::string_view text)
{
    ErrorOnThrow guard { state_ };
    BeginNode("Comment");
    // A final '-' would join the end mark to form "--->", which is not well-formed.
    if (text.find("--") != std::string_view::npos || text.ends_with('-'))
        FailArgument("An XML comment cannot contain '--', and '-' cannot be the last character");
    IndentBeforeMarkup();
    out_ += "<!--";
    AppendEscaped(out_, text, Escaping::Markup);
    out_ += "-->";
    // Leaving Start means that WriteStartDocument can no longer follow, as it must be the first
    // call.
    if (frames_.empty() && state_ == XmlWriteState::Start)
        state_ = XmlWriteState::Prolog;
}

void XmlTextWriter::WriteProcessingInstruction(std::string_view name, std::string_view text)
{
    ErrorOnThrow guard { state_ };
    BeginNode("ProcessingInstruction");
    // The target "xml" is reserved in any mix of cases.
    if (!IsNcName(name) || EqualsIgnoringCase(name, "xml"))
        FailArgument("Not a valid processing instruction name");
    if (text.find("?>") != std::string_view::npos)
        FailArgument("A processing instruction cannot contain '?>'");
    IndentBeforeMarkup();
    out_ += "<?";
    out_ += name;
    if (!text.empty()) {
        out_ += ' ';
        AppendEscaped(out_, text, Escaping::Markup);
    }
    out_ += "?>";
    if (frames_.empty() && state_ == XmlWriteState::Start)
        state_ = XmlWriteState::Prolog;
}

// Writes the reference by name, in text or in an attribute value, without checking that the entity
// is declared.
void XmlTextWriter::WriteEntityRef(std::string_view name)
{
    ErrorOnThrow guard { state_ };
    if (!IsNcName(name))
        FailArgument("Not a valid entity name");
    BeginText("EntityRef");
    Sink() += '&';
    Sink() += name;
    Sink() += ';';
    textEnd_ = out_.size();
}

// Writes the character as a hexadecimal reference even where it could stand as it is: 'A' becomes
// &#x41;.
void XmlTextWriter::WriteCharEntity(char32_t character)
{
    ErrorOnThrow guard { state_ };
    if (!IsXmlChar(character) || (character >= 0xD800 && character <= 0xDFFF))
        FailArgument("The character " + CodePointText(character) + " is not allowed in XML 1.0");
    BeginText("CharEntity");
    AppendCharacterReference(Sink(), character);
    textEnd_ = out_.size();
}

// Takes the low half first and the high half second. The range checks keep the result between
// U+10000 and U+10FFFF.
void XmlTextWriter::WriteSurrogateCharEntity(char16_t lowChar, char16_t highChar)
{
    ErrorOnThrow guard { state_ };
    if (highChar < 0xD800 || highChar > 0xDBFF || lowChar < 0xDC00 || lowChar > 0xDFFF)
        FailArgument("Invalid surrogate pair");
    BeginText("SurrogateCharEntity");
    // Each half carries ten bits: high D83D gives 0xF400, low DE00 adds 0x200, and with 0x10000
    // that makes U+1F600.
    AppendCharacterReference(Sink(), 0x10000 + ((char32_t(highChar) - 0xD800) << 10) + (char32_t(lowChar) - 0xDC00));
    textEnd_ = out_.size();
}

void XmlTextWriter::WriteWhitespace(std::string_view text)
{
    ErrorOnThrow guard { state_ };
    if (text.find_first_not_of(" \t\r\n") != std::string_view::npos)
        FailArgument("Only white space characters should be used");
    if (!inAttribute_ && frames_.empty()) {
        // Between top-level nodes white space is allowed as it is.
        BeginNode("Whitespace");
        out_ += text;
        // Counts as text, so the next top-level node follows directly without a line break of its
        // own.
        textEnd_ = out_.size();
        return;
    }
    // Inside an element or attribute this is ordinary text: line breaks are converted, and an
    // element stops being indented.
    WriteString(text);
}

// Writes escaped text into the open attribute or the current element. Even an empty text closes
// the start tag, so the element then ends as <a></a> and not as <a />.
void XmlTextWriter::WriteString(std::string_view text)
{
    ErrorOnThrow guard { state_ };
    BeginText("Text");
    if (inAttribute_) {
        AppendEscaped(attributeValue_, text, Escaping::Attribute);
        // The namespace is also kept unescaped, because lookups compare real namespace names and
        // not their escaped form.
        if (declaredPrefix_)
            declaredNamespace_ += text;
        return;
    }
    AppendEscaped(out_, text, Escaping::Text);
    textEnd_ = out_.size();
}

void XmlTextWriter::WriteChars(const char* buffer, std::size_t index, std::size_t count)
{
    // Neither index nor count is checked; the range must lie within the caller's buffer.
    WriteString(std::string_view(buffer + index, count));
}

void XmlTextWriter::WriteRaw(const char* buffer, std::size_t index, std::size_t count)
{
    WriteRaw(std::string_view(buffer + index, count));
}

// Passes markup through with its characters checked but nothing escaped, so balance and nesting
// are up to the caller. Elements inside it are unknown to frames_: a root written this way does
// not count as one for WriteEndDocument.
void XmlTextWriter::WriteRaw(std::string_view data)
{
    ErrorOnThrow guard { state_ };
    if (inAttribute_) {
        CheckOpen("Raw");
        FlushBase64();
    } else {
        BeginNode("Raw");
        if (!frames_.empty()) {
            mixed_ = true;
            state_ = XmlWriteState::Content;
        }
    }
    AppendEscaped(Sink(), data, Escaping::Raw);
    textEnd_ = out_.size();
}

void XmlTextWriter::WriteBase64(const std::uint8_t* buffer, std::size_t index, std::size_t count)
{
    ErrorOnThrow guard { state_ };
    // Bytes that do not fill a group of three wait for the next call; any other operation ends the run.
    CheckOpen("Base64");
    // BeginText is not used here, because it would flush the carry and put padding in the middle
    // of a run. Its other steps are therefore repeated.
    if (!inAttribute_) {
        if (frames_.empty())
            Fail("Token Base64 outside the root element would result in an invalid XML document");
        if (startTagOpen_)
            CloseStartTag();
        mixed_ = true;
        state_ = XmlWriteState::Content;
    }
    std::string& sink = Sink();
    for (std::size_t i = index; i < index + count; ++i) {
        // The carry lasts from call to call: "Ma" and then "n" gives TWFu, where a flush in
        // between would give TWE=bg==.
        base64Carry_[base64CarryCount_++] = buffer[i];
        if (base64CarryCount_ == 3) {
            std::uint32_t group
                = (std::uint32_t(base64Carry_[0]) << 16) | (std::uint32_t(base64Carry_[1]) << 8) | base64Carry_[2];
            // Cuts the 24 bits into four indexes of six bits, highest first.
            for (int shift = 18; shift >= 0; shift -= 6)
                sink += Base64Alphabet[(group >> shift) & 0x3F];
            base64CarryCount_ = 0;
        }
    }
    textEnd_ = out_.size();
}

// Ends a Base64 run by writing the one or two waiting bytes with padding. One byte gives two
// characters and "==", two bytes give three and "=". With nothing waiting it does nothing, so
// other operations can call it freely.
void XmlTextWriter::FlushBase64()
{
    if (base64CarryCount_ == 0)
        return;
    std::uint32_t group = std::uint32_t(base64Carry_[0]) << 16;
    if (base64CarryCount_ == 2)
        group |= std::uint32_t(base64Carry_[1]) << 8;
    std::string& sink = Sink();
    sink += Base64Alphabet[(group >> 18) & 0x3F];
    sink += Base64Alphabet[(group >> 12) & 0x3F];
    sink += base64CarryCount_ == 2 ? Base64Alphabet[(group >> 6) & 0x3F] : '=';
    sink += '=';
    base64CarryCount_ = 0;
    textEnd_ = out_.size();
}

void XmlTextWriter::Flush()
{
    // Nothing is buffered: the output is already in the target text.
}

} // namespace Lumaloop::Common
