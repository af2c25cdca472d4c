// The bundle packer.
//
//   yarv_pack bundles SRC OUT      every bundle folder below SRC into OUT, with the manifest
//                                  OUT/StreamingAssets
//   yarv_pack resources SRC FILE   every file below SRC into the built-in resources FILE
//   yarv_pack server-root SRC OUT [--version N] [--part-kb K] [--base-url URL] [--stage PREFIX=N]...
//                                  the folder of bundles SRC as a web center's server root OUT
//                                  (tools/packer/ServerRoot.h): version 1, parts of 1024 KB, an
//                                  empty base address and stage 0 unless told otherwise; each
//                                  --stage puts the files whose name starts with PREFIX in
//                                  stage N
#include <cstdio>
#include <string>
#include <vector>

#include "engine/AssetPacker.h"
#include "tools/CommandLine.h"
#include "tools/packer/ServerRoot.h"
#include "tools/packer/TemplateCheck.h"

int main(int argc, char** argv) {
  CLI::App app{"The bundle packer.", "yarv_pack"};
  yarv::cli::ShowDefaults(app);
  app.require_subcommand(1);
  std::string src, out;
  CLI::App* bundles = app.add_subcommand("bundles", "every bundle folder below SRC into OUT, with the manifest "
                                                    "OUT/StreamingAssets");
  bundles->add_option("SRC", src, "the folder of bundle folders")->required();
  bundles->add_option("OUT", out, "the output folder")->required();
  CLI::App* resources = app.add_subcommand("resources", "every file below SRC into the built-in resources FILE");
  resources->add_option("SRC", src, "the folder of resources")->required();
  resources->add_option("FILE", out, "the resources file")->required();
  yarv::packer::ServerRootOptions options;
  std::vector<std::string> stages;
  CLI::App* root = app.add_subcommand("server-root", "the folder of bundles SRC as a web center's server root OUT");
  yarv::cli::ShowDefaults(*root);
  root->add_option("SRC", src, "the folder of bundles")->required();
  root->add_option("OUT", out, "the server root to write")->required();
  root->add_option("--version", options.version, "the resource version of every file")
      ->type_name("N")
      ->check(yarv::cli::Within(0, 1000000000));
  root->add_option("--part-kb", options.partKb, "the full pack's part size in KB")
      ->type_name("K")
      ->check(yarv::cli::Within(1, 1000000000));
  root->add_option("--base-url", options.baseUrl, "the list's base address")->type_name("URL");
  root->add_option("--stage", stages, "puts the files whose name starts with PREFIX in stage N (repeatable)")
      ->type_name("PREFIX=N")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            const size_t eq = text.rfind('=');
            const std::string n = eq == std::string::npos ? std::string() : text.substr(eq + 1);
            if (eq == std::string::npos || eq == 0 || n.empty() || n.size() > 9 ||
                n.find_first_not_of("0123456789") != std::string::npos)
              return "'" + text + "' is not PREFIX=N";
            return {};
          },
          ""));
  if (const auto status = yarv::cli::Parse(app, argc, argv)) return *status;

  std::string error;
  // A misspelt component type or field in a source fails the pack.
  yarv::packer::CheckTemplatesAgainstClientTypes();
  bool ok = false;
  if (*root) {
    for (const auto& s : stages) {
      const size_t eq = s.rfind('=');
      options.stages.emplace_back(s.substr(0, eq), std::stoi(s.substr(eq + 1)));
    }
    ok = yarv::packer::BuildServerRoot(src, out, options, error);
  } else {
    ok = *bundles ? engine::AssetPacker::PackFolder(src, out, error) : engine::AssetPacker::PackResources(src, out, error);
  }
  if (!ok) {
    std::fprintf(stderr, "yarv_pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
