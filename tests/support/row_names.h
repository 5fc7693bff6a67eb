#pragma once

#include <gtest/gtest.h>

#include <string>

namespace engine {

/// Names each row of a table of ids after its id, so that a failing row says which it was and can be run alone
/// (`--gtest_filter='*/snow_fox'`). Ids are letters, digits and underscores, as a test's name must be.
struct RowNamedByItsId {
  template <class Id>
  std::string operator()(const testing::TestParamInfo<Id>& info) const {
    return std::string(info.param);
  }
};

/// Names each row of a table of records after the record's `name`, which says what case the row covers.
struct RowNamedByItsName {
  template <class Row>
  std::string operator()(const testing::TestParamInfo<Row>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace engine
