#pragma once
// A web center's server root made from a folder of bundles:
//
//   OUT/res.json                         the resource list: every file of the folder, and the
//                                        full pack's parts and split information before them
//   OUT/files/<version>/<file name>      every file the list names, where the web center serves
//                                        it ("{m_baseURL}{m_version}/{m_fileName}")
//
// The full pack is a ZIP (no encryption) holding every stage-0 file under its list name and
// "yarvDownLoadList.txt" (the list of those files), split into parts of partKb x 1024 bytes.
// The list is JSON with the members, in order, that the client's records read: m_version,
// m_baseURL, m_forceMd5, m_list; each entry m_id, m_fileName, m_savePath, m_md5, m_version,
// m_size, m_forceMd5, m_downLoadPos. Files are listed in byte order of their names, so the same
// folder gives the same list.

#include <string>
#include <utility>
#include <vector>

namespace yarv::packer {

struct ServerRootOptions {
  int version = 1;      // the resource version of every file (a folder of its address)
  int partKb = 1024;    // full-pack part size in KB
  std::string baseUrl;  // m_baseURL ("" lets the web-center peer set its own)
  // Files whose name starts with the prefix belong to that stage (the first match counts);
  // other files to stage 0.
  std::vector<std::pair<std::string, int>> stages;
};

// False (with `error`) when the source is not a folder, a file's name is not a plain relative
// path or holds "fullPack.zip", OUT is a non-empty folder that is not a server root, or a write
// fails. A server root already at OUT is replaced.
bool BuildServerRoot(const std::string& source, const std::string& out, const ServerRootOptions& options,
                     std::string& error);

}  // namespace yarv::packer
