// Stands in for the local backend under `make run`: answers the health check on PORT, prints a
// banner like the real one, and stops on SIGINT or SIGTERM as the real one does.
import { createServer } from 'node:http'

const server = createServer((request, response) => {
  response.writeHead(request.url === '/auth/v1/health' ? 200 : 404).end()
})
server.listen(Number(process.env.PORT), '127.0.0.1', () => {
  console.log(`backend: listening on http://127.0.0.1:${process.env.PORT}`)
})
// Ctrl-C reaches it and then the script's own kill: like the real one, it stops only once.
let stopping = false
const stop = () => {
  if (stopping) return
  stopping = true
  server.close(() => console.log('backend: stopped'))
}
process.on('SIGINT', stop)
process.on('SIGTERM', stop)
