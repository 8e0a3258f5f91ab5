#pragma once
// One attribute of an XML element: a name and a value as text, both as stored in the file.

#include <string>

#include "content/Ref.h"
#include "content/TextConversions.h"

class XMLAttribute : public RefCounted {
public:
    XMLAttribute(std::string name, std::string value) : name_(std::move(name)), value_(std::move(value)) {}

    const std::string& GetName() const { return name_; }
    const std::string& GetValue() const { return value_; }
    void SetValue(std::string value) { value_ = std::move(value); }

    // The value read as T (see FromText).
    template <class T>
    T GetValueAs() const {
        return FromText<T>(value_);
    }

    // name="value", with &, <, > and " written as entities.
    std::string ToString() const;

private:
    std::string name_;
    std::string value_;
};
