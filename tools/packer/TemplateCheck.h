#pragma once
// The packer's check of template and scene sources against the client's component types.

namespace yarv::packer {

// Makes engine::AssetPacker check every template and scene source it reads: a component names a
// type the component factory makes or one the type registry adds (without fields), and only
// fields its type declared. A source that fails is refused with the file, object path,
// component and field.
void CheckTemplatesAgainstClientTypes();

}  // namespace yarv::packer
