#pragma once
// TypeBuilder<T>: what a record's or behaviour's static `Reflect` uses to register
// its fields and operations under the names scene data and tools know them by.
//
//   static void Reflect(TypeBuilder<MainController>& t) {
//       t.Field("page", &MainController::page);
//       t.Op("PageSetting", &MainController::PageSetting);
//   }

#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "engine/core/type_of.h"

namespace engine {

namespace detail {
std::string ShortTypeName(const char* mangledName);
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeDesc& desc) : desc_(desc) {}

    // A writable field. `C` may be a base class of T.
    template <class C, class F>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Field(std::string name, F C::*member) {
        desc_.fields.push_back(MakeField(std::move(name), member));
        return *this;
    }

    // A writable field whose writes through the registry are followed by `onWrite`.
    template <class C, class F>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Field(std::string name, F C::*member, void (T::*onWrite)()) {
        FieldDesc f = MakeField(std::move(name), member);
        f.onWrite = [onWrite](void* owner) { (static_cast<T*>(owner)->*onWrite)(); };
        desc_.fields.push_back(std::move(f));
        return *this;
    }

    // A field that tools may read but not write.
    template <class C, class F>
        requires std::is_base_of_v<C, T>
    TypeBuilder& ReadOnly(std::string name, F C::*member) {
        FieldDesc f = MakeField(std::move(name), member);
        f.readOnly = true;
        desc_.fields.push_back(std::move(f));
        return *this;
    }

    // A computed field that tools may read but not write.
    template <class C, class R>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Property(std::string name, R (C::*getter)() const) {
        using V = std::remove_cvref_t<R>;
        FieldDesc f;
        f.name = std::move(name);
        f.type = &TypeOf<V>();
        f.readOnly = true;
        f.get = [getter](void* owner) {
            const V v = (static_cast<const T*>(owner)->*getter)();
            return TypeOf<V>().read(&v);
        };
        desc_.fields.push_back(std::move(f));
        return *this;
    }

    // A computed field with a setter.
    template <class C, class R, class D, class A>
        requires(std::is_base_of_v<C, T> && std::is_base_of_v<D, T>)
    TypeBuilder& Property(std::string name, R (C::*getter)() const, void (D::*setter)(A)) {
        Property(std::move(name), getter);
        FieldDesc& f = desc_.fields.back();
        f.readOnly = false;
        f.set = [setter](void* owner, const Value& value) -> std::string {
            std::remove_cvref_t<A> converted{};
            std::string error = TypeOf<std::remove_cvref_t<A>>().write(&converted, value);
            if (error.empty()) (static_cast<T*>(owner)->*setter)(converted);
            return error;
        };
        return *this;
    }

    // An operation with no argument or one argument of a described scalar type;
    // a result, if any, is discarded.
    template <class C, class R, class... A>
        requires(std::is_base_of_v<C, T> && sizeof...(A) <= 1)
    TypeBuilder& Op(std::string name, R (C::*fn)(A...)) {
        OpDesc op;
        op.name = std::move(name);
        if constexpr (sizeof...(A) == 0) {
            op.call = [fn](void* owner, const Value&) { (static_cast<T*>(owner)->*fn)(); };
        } else {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            op.argType = &TypeOf<Arg>();
            op.call = [fn](void* owner, const Value& arg) {
                Arg converted{};
                std::string error = TypeOf<Arg>().write(&converted, arg);
                if (!error.empty()) throw std::invalid_argument(error);
                (static_cast<T*>(owner)->*fn)(converted);
            };
        }
        desc_.ops.push_back(std::move(op));
        return *this;
    }

    TypeBuilder& Name(std::string name) {
        desc_.name = std::move(name);
        return *this;
    }

private:
    template <class C, class F>
    static FieldDesc MakeField(std::string name, F C::*member) {
        FieldDesc f;
        f.name = std::move(name);
        f.type = &TypeOf<F>();
        f.address = [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
        return f;
    }

    TypeDesc& desc_;
};

template <class T>
const TypeDesc& detail::DescribeRecord() {
    static const TypeDesc desc = [] {
        TypeDesc d;
        d.name = detail::ShortTypeName(typeid(T).name());
        d.kind = TypeKind::record;
        TypeBuilder<T> builder(d);
        T::Reflect(builder);
        return d;
    }();
    return desc;
}

}  // namespace engine
