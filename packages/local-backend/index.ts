// Where the local backend answers unless told otherwise, for the backend itself, the web app's
// development build, the end-to-end suites and the scripts. The values live in local-backend.json,
// which the desktop build reads too. The publishable key is public by design: it only names the
// project a request is for.
import settings from './local-backend.json' with { type: 'json' }

export const LOCAL_BACKEND_HOST: string = settings.host
export const LOCAL_BACKEND_PORT: number = settings.port
export const LOCAL_BACKEND_URL = `http://${LOCAL_BACKEND_HOST}:${LOCAL_BACKEND_PORT}`
export const LOCAL_PUBLISHABLE_KEY: string = settings.publishableKey
