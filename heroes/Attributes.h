#pragma once
// The attribute lists of the server's records as attribute maps.

#include "heroes/Item.h"
#include "net/messages/records.pb.h"

namespace yarv {

AttributeMap ToAttributes(const google::protobuf::RepeatedPtrField<gorun::protobuf::AttrInfo>& attrs);

}  // namespace yarv
