#pragma once
// The table rows behind the name, colour and reward helpers: null when missing (the logged
// forms say so), never an exception.

#include <cstdint>
#include <memory>
#include <string>

#include "tables/HeroTables.h"
#include "tables/ItemTables.h"

namespace yarv::detail {

DataBase::ItemTemplateSet::Row ItemRowOf(int32_t id);
DataBase::cards::Row CardRowOf(int32_t id);
DataBase::ItemTemplateSet::Row ItemRowLogged(int32_t id);
DataBase::cards::Row CardRowLogged(int32_t id);
// The qualitycolor row of a set and quality; a missing set or row is logged.
std::shared_ptr<DataBase::qualitycolor_LocalDataTable> QualityColorOf(const std::string& set, int32_t quality);

}  // namespace yarv::detail
