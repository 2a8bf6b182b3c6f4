import { afterAll, beforeAll, describe, expect, test } from 'vitest'
import { startTestBackend, type TestBackend } from '../../testing/index'
import { createPeople, createTeam, type People } from '../../testing/people'

let backend: TestBackend
let people: People

beforeAll(async () => {
  backend = await startTestBackend()
  people = await createPeople(backend, 'logos')
})
afterAll(async () => backend?.stop())

const publicAvatars = '/storage/v1/object/public/avatars'

type LogoCase = [name: string, stored: boolean, address: (base: string, own: string, other: string) => string]

const logoCases: LogoCase[] = [
  [
    'a file of its own logo folder',
    true,
    (base, own) => `${base}${publicAvatars}/workspace-logos/${own}/logo-1.webp`,
  ],
  [
    "another workspace's logo",
    false,
    (base, _own, other) => `${base}${publicAvatars}/workspace-logos/${other}/logo-1.webp`,
  ],
  ["someone's profile picture", false, (base, own) => `${base}${publicAvatars}/${own}/avatar.webp`],
  ['a picture of another site', false, () => 'https://tracker.example/p.gif'],
  [
    'a way out of the folder',
    false,
    (base, own) => `${base}${publicAvatars}/workspace-logos/${own}/../x/l.webp`,
  ],
  ['the folder alone', false, (base, own) => `${base}${publicAvatars}/workspace-logos/${own}/`],
]

describe('workspace logos', () => {
  test.each(logoCases)('%s is stored: %s', async (_name, stored, address) => {
    const [team, other] = [await createTeam(backend, people), await createTeam(backend, people)]
    const logo_url = address(backend.url, team.id, other.id)
    const { data, error } = await people.owner.client
      .from('kb_workspaces')
      .update({ logo_url })
      .eq('id', team.id)
      .select('logo_url')
    if (stored) {
      expect(error).toBeNull()
      expect(data).toEqual([{ logo_url }])
    } else {
      expect(error?.message).toMatch(/kb_workspaces_logo_url_in_logo_folder/)
    }
  })

  test("deleting a workspace removes its logo files and no other workspace's", async () => {
    const [team, other] = [await createTeam(backend, people), await createTeam(backend, people)]
    const bucket = people.owner.client.storage.from('avatars')
    const picture = () => new Blob(['logo bytes'], { type: 'image/webp' })
    for (const path of [
      `workspace-logos/${team.id}/logo-1.webp`,
      `workspace-logos/${team.id}/logo-2.webp`,
      `workspace-logos/${other.id}/logo-1.webp`,
    ]) {
      expect((await bucket.upload(path, picture())).error).toBeNull()
    }
    const { data, error } = await people.owner.client
      .from('kb_workspaces')
      .delete()
      .eq('id', team.id)
      .select('id')
    expect(error).toBeNull()
    expect(data).toEqual([{ id: team.id }])
    const left = await backend.sql<{ name: string }>(
      `select name from storage.objects where bucket_id = 'avatars' and name like 'workspace-logos/%' order by name`,
    )
    expect(left.map((o) => o.name).filter((n) => n.includes(team.id) || n.includes(other.id))).toEqual([
      `workspace-logos/${other.id}/logo-1.webp`,
    ])
  })
})
