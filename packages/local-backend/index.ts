// Where the local backend answers unless told otherwise, for the backend itself, the web app's
// development build, the end-to-end suites and the scripts. The publishable key is public by
// design: it only names the project a request is for.

export const LOCAL_BACKEND_HOST = '127.0.0.1'
export const LOCAL_BACKEND_PORT = 54321
export const LOCAL_BACKEND_URL = `http://${LOCAL_BACKEND_HOST}:${LOCAL_BACKEND_PORT}`
export const LOCAL_PUBLISHABLE_KEY = 'sb_publishable_tarmelo_local_development_00001'
