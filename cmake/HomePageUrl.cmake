# The address the Home Page command opens (HOME_PAGE_URL), checked where the build is
# configured: an http:// address whose path ends in /default.htm. It is handed to the browser
# as one argument, never through a shell, but a desktop's handler may be a shell command line
# after all: so it holds no blank and nothing a shell reads (quotes, $, `, ;, &, |, <, >,
# parentheses, globs, ~, #), only a host name, a port, and path segments of letters, digits,
# "-", "_", "." and %-escapes.
set(_stridemark_url_char "([A-Za-z0-9._-]|%[0-9A-Fa-f][0-9A-Fa-f])")
set(STRIDEMARK_HOME_PAGE_URL_PATTERN
    "^http://[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*(:[0-9]+)?/(${_stridemark_url_char}+/)*default\\.htm$")

# Sets `result` to TRUE when `url` is an address the Home Page may open, else FALSE.
function(stridemark_home_page_url_ok url result)
    if(url MATCHES "${STRIDEMARK_HOME_PAGE_URL_PATTERN}")
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()
