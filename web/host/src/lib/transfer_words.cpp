// The person's words for a failed transfer (HttpClient::Failure, platform.hpp), the same whatever
// library carries the transfer.
//
// Decisions:
// - Each says what happened, in Russian, after the colon of its sentence ("обновление 1.0.26 не
//   загружено: <words>"): an untrusted certificate is not "the server is unreachable", and a
//   redirect to http names the plain address, since libcurl's English and a catch-all reached the
//   person before.
// - No library text, address or number from the wire goes in: the platform's client keeps its own
//   text apart (Reply::detail) and the caller logs it.
#include "platform.hpp"

namespace zarn {

std::string_view failure_words(HttpClient::Failure failure) {
  using F = HttpClient::Failure;
  switch (failure) {
    case F::none: return "передача прошла";
    case F::cancelled: return "загрузка прервана: программа закрывается";
    case F::deadline: return "загрузка не уложилась в отведённое время";
    case F::too_large: return "ответ сервера больше допустимого";
    case F::not_https: return "адрес сервера не https, а без защиты обновления не загружаются";
    case F::plain_redirect:
      return "сервер перенаправил на незащищённый адрес (http), а обновления загружаются только по https";
    case F::redirect_loop: return "сервер перенаправляет запрос снова и снова";
    case F::untrusted_certificate:
      return "сертификат сервера не заслуживает доверия: он выдан не для этого имени или не подписан "
             "известным удостоверяющим центром";
    case F::secure_connection: return "защищённое соединение с сервером не установилось";
    case F::no_such_host: return "имя сервера не найдено: такой адрес ни во что не разрешается";
    case F::unreachable: return "сервер не принимает соединение";
    case F::timed_out: return "сервер не ответил вовремя";
    case F::stalled: return "связь с сервером замерла: больше минуты почти ничего не приходило";
    case F::cut_short: return "ответ сервера пришёл не целиком: связь закрылась раньше, чем он кончился";
    case F::broken_off: return "связь с сервером оборвалась посреди ответа";
    case F::empty_answer: return "сервер закрыл соединение, ничего не ответив";
    case F::other: return "передача по сети не удалась";
  }
  return "передача по сети не удалась";
}

}  // namespace zarn
