#pragma once
// Walks the registered fields of a behaviour or record, descending into records
// and lists, so tools can visit every handle it holds (template remapping, fault
// reports), or every value of one type, without knowing its C++ type.

#include <functional>
#include <string>

#include "engine/core/type_desc.h"

namespace engine {

// Calls `visit(path, fieldType, address)` for every handle field (object or
// behaviour handle) under `owner` of type `type`; `path` names the field as
// "cells[2].target".
void ForEachHandleField(const TypeDesc& type, void* owner,
                        const std::function<void(const std::string& path, const TypeDesc& fieldType, RefBase& ref)>& visit);

// Calls `visit(address)` for every stored value of type `wanted` under `owner` of type
// `type`, lists' elements included.
void ForEachValueOf(const TypeDesc& type, void* owner, const TypeDesc& wanted, const std::function<void(void* address)>& visit);

}  // namespace engine
