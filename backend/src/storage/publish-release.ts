// Publishes a release into the local backend's release bucket:
//   npm run -w backend release:publish -- --version 1.0.9 --notes "Fixes" --file app-setup.exe \
//     (--signature app-setup.exe.minisig | --secret-key release.key) [--url BASE]  (default: the local backend)
// The service key comes from TARMELO_SERVICE_KEY, else from the data folder of a local `start`.
// A signature made apart must carry the trusted comment "version:X.Y.Z platform:KEY" (minisign -t),
// which binds the file to this release; with --secret-key the script writes it.
// Run it once per system (--platform windows-x86_64, linux-x86_64): the same version keeps both.
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { parseArgs } from 'node:util'
import { createClient } from '@supabase/supabase-js'
import { LOCAL_BACKEND_URL } from '@tarmelo/local-backend'
import ws from 'ws'
import { loadConfig } from '../config'
import { serviceKeyPath } from '../keys'
import { DEFAULT_PLATFORM, publishRelease, releaseTrustedComment, signWithMinisign } from './release'

function serviceKey(): string {
  if (process.env.TARMELO_SERVICE_KEY) return process.env.TARMELO_SERVICE_KEY
  const path = serviceKeyPath(loadConfig().dataDir)
  try {
    return readFileSync(path, 'utf8').trim()
  } catch {
    throw new Error(`no service key: set TARMELO_SERVICE_KEY or start the backend once (it writes ${path})`)
  }
}

async function main(): Promise<void> {
  const { values } = parseArgs({
    options: {
      version: { type: 'string' },
      notes: { type: 'string', default: '' },
      file: { type: 'string' },
      signature: { type: 'string' },
      'secret-key': { type: 'string' },
      platform: { type: 'string', default: DEFAULT_PLATFORM },
      url: { type: 'string', default: process.env.TARMELO_BACKEND_URL ?? LOCAL_BACKEND_URL },
    },
  })
  if (!values.version || !values.file || (!values.signature && !values['secret-key'])) {
    throw new Error(
      'usage: release:publish --version X.Y.Z --file INSTALLER (--signature FILE.minisig | --secret-key KEY) [--notes TEXT] [--platform windows-x86_64|linux-x86_64] [--url BASE]  (default: the local backend)',
    )
  }
  const client = createClient(values.url, serviceKey(), {
    auth: { persistSession: false, autoRefreshToken: false },
    // Node 20 has no WebSocket of its own; the client insists on one even when realtime is unused.
    realtime: { transport: ws as never },
  })
  let tempDir: string | null = null
  let signatureFile = values.signature
  if (!signatureFile) {
    tempDir = mkdtempSync(join(tmpdir(), 'tarmelo-release-'))
    signatureFile = join(tempDir, 'installer.minisig')
    const comment = releaseTrustedComment(values.version, values.platform)
    writeFileSync(signatureFile, signWithMinisign(values.file, values['secret-key']!, comment))
  }
  try {
    const manifest = await publishRelease(client, {
      version: values.version,
      notes: values.notes,
      file: values.file,
      signatureFile,
      platform: values.platform,
    })
    console.log(
      `published ${manifest.version}: ${values.url}/storage/v1/object/public/kb_releases/latest.json`,
    )
  } finally {
    if (tempDir) rmSync(tempDir, { recursive: true, force: true })
  }
}

main().catch((err: Error) => {
  console.error(`release:publish: ${err.message}`)
  process.exit(1)
})
