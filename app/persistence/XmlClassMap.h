#pragma once

#include "app/persistence/XmlConvert.h"
#include "app/persistence/XmlDocumentReader.h"
#include "app/persistence/XmlSchemaInstance.h"
#include "app/persistence/XmlWriter.h"

#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Lumaloop::Common {

enum class XmlNodeKind { Attribute, Element };
enum class XmlOccurrence { Once, Repeated };

// One row of a class's document mapping: the node that carries a member, and how it is read and written.
template <typename M> struct XmlMember {
    std::string_view name;
    XmlNodeKind kind;
    XmlOccurrence occurrence;
    // On the attribute, or on the element's start.
    void (*read)(XmlDocumentReader& reader, M& model);
    // Writes the node, or nothing when the member is absent.
    void (*write)(XmlWriter& writer, std::string_view name, const M& model);
};

// A model class in a document: its type name and its members in document order.
template <typename M, std::size_t N> struct XmlClass {
    std::string_view typeName;
    std::array<XmlMember<M>, N> members;
};

// An element with no content and only the nil attribute; the writer declares the namespace.
inline void WriteNilElement(XmlWriter& writer, std::string_view name)
{
    writer.WriteStartElement({}, name, {});
    writer.WriteAttributeString("nil", XmlSchemaInstance::Namespace, "true");
    writer.WriteEndElement();
}

inline void WriteTextAttribute(XmlWriter& writer, std::string_view name, const std::optional<std::string>& text)
{
    if (text)
        writer.WriteAttributeString(name, {}, *text);
}

inline void WriteTextElement(XmlWriter& writer, std::string_view name, const std::optional<std::string>& text)
{
    if (text)
        writer.WriteElementString(name, *text);
}

template <typename M, std::size_t N>
void WriteObject(XmlWriter& writer, std::string_view name, const M& model, const XmlClass<M, N>& map)
{
    writer.WriteStartElement({}, name, {});
    for (const auto& member : map.members) {
        if (member.kind == XmlNodeKind::Attribute)
            member.write(writer, member.name, model);
    }
    for (const auto& member : map.members) {
        if (member.kind == XmlNodeKind::Element)
            member.write(writer, member.name, model);
    }
    writer.WriteEndElement();
}

template <typename M, std::size_t N>
void WriteObject(XmlWriter& writer, std::string_view name, const std::shared_ptr<M>& model, const XmlClass<M, N>& map)
{
    if (model)
        WriteObject(writer, name, *model, map);
}

// On the object's element: a new object from its constructor, filled from the element. Members missing
// from the element keep their constructor values; unknown nodes and second occurrences are skipped. Null
// only for a nil element where `nil` allows one.
template <typename M, std::size_t N>
std::shared_ptr<M> ReadObject(XmlDocumentReader& reader, const XmlClass<M, N>& map, XmlNil nil = XmlNil::Ignored)
{
    if (reader.ReadObjectStart(map.typeName, nil) == XmlObjectStart::Nil) {
        reader.Skip();
        return nullptr;
    }
    auto model = std::make_shared<M>();
    while (reader.MoveToNextAttribute()) {
        if (!reader.InNoNamespace())
            continue;
        for (const auto& member : map.members) {
            if (member.kind == XmlNodeKind::Attribute && member.name == reader.LocalName()) {
                member.read(reader, *model);
                break;
            }
        }
    }
    reader.MoveToElement();
    if (reader.IsEmptyElement())
        return model;
    std::bitset<N> done;
    const int depth = reader.Depth();
    while (reader.ReadToNextChild(depth)) {
        std::size_t index = N;
        if (reader.InNoNamespace()) {
            for (std::size_t i = 0; i < N; ++i) {
                const auto& member = map.members[i];
                if (member.kind == XmlNodeKind::Element && member.name == reader.LocalName()) {
                    index = i;
                    break;
                }
            }
        }
        if (index == N || (done[index] && map.members[index].occurrence == XmlOccurrence::Once)) {
            reader.Skip();
            continue;
        }
        done.set(index);
        map.members[index].read(reader, *model);
    }
    return model;
}

} // namespace Lumaloop::Common
