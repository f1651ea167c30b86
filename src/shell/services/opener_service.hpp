#pragma once
// The opener service "opener".
//
// Commands and their arguments:
//   open_url           {url}   -> null   (only addresses within the UrlScope)
//   reveal_item_in_dir {path}  -> null   (only existing paths within the FsScope)
#include <memory>

#include "shell/scope.hpp"
#include "shell/services/opener.hpp"
#include "shell/services/service.hpp"

namespace korvel::shell {

Service make_opener_service(std::shared_ptr<Opener> opener, UrlScope urls, std::shared_ptr<const FsScope> files);

}  // namespace korvel::shell
