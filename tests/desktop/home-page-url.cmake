# cmake -DSOURCE_DIR=<the source tree> -P home-page-url.cmake
# The build's check of HOME_PAGE_URL, case by case: what it takes and what it refuses.
include(${SOURCE_DIR}/cmake/HomePageUrl.cmake)

set(taken
    "http://stridemark.example.org/default.htm"
    "http://example.org:8080/runs/2024/default.htm"
    "http://host/a_b-c.d/%C3%A6/default.htm"
    "http://localhost/default.htm")
# Each with what is wrong with it.
set(refused
    "https://example.org/default.htm|not http"
    "http://example.org/index.htm|not default.htm"
    "http://example.org/default.htm.exe|not the end of the path"
    "http://example.org|no path"
    "http://example.org/a b/default.htm|a blank"
    "http://example.org/a\tb/default.htm|a tab"
    "http://example.org/$(reboot)/default.htm|a command substitution"
    "http://example.org/`id`/default.htm|backquotes"
    "http://example.org/a&b/default.htm|an ampersand"
    "http://example.org/a|b/default.htm|a pipe"
    "http://example.org/a>b/default.htm|a redirection"
    "http://example.org/'a'/default.htm|single quotes"
    "http://example.org/*/default.htm|a glob"
    "http://example.org/~user/default.htm|a tilde"
    "http://example.org/a#b/default.htm|a hash"
    "http://example.org/%zz/default.htm|a broken escape"
    "http://exa mple.org/default.htm|a blank in the host"
    "http://example.org/a\\b/default.htm|a backslash")

set(failures 0)
# A semicolon would split a list item: tried on its own.
string(ASCII 59 semicolon)
stridemark_home_page_url_ok("http://example.org/a${semicolon}b/default.htm" ok)
if(ok)
    message(SEND_ERROR "taken, though it holds a semicolon")
    math(EXPR failures "${failures} + 1")
endif()
foreach(url IN LISTS taken)
    stridemark_home_page_url_ok("${url}" ok)
    if(NOT ok)
        message(SEND_ERROR "refused, though it should be taken: ${url}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
foreach(case IN LISTS refused)
    string(FIND "${case}" "|" bar REVERSE)
    string(SUBSTRING "${case}" 0 ${bar} url)
    math(EXPR after "${bar} + 1")
    string(SUBSTRING "${case}" ${after} -1 why)
    stridemark_home_page_url_ok("${url}" ok)
    if(ok)
        message(SEND_ERROR "taken, though it holds ${why}: ${url}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} address(es) judged wrongly")
endif()
