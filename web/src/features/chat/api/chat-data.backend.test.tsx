import { QueryClient, QueryClientProvider } from '@tanstack/react-query'
import { act, configure, fireEvent, render, renderHook, screen, waitFor } from '@testing-library/react'
import type { SupabaseClient } from '@supabase/supabase-js'
import { StrictMode, type ReactNode } from 'react'
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest'
import { startLocalBackend, type LocalBackend } from '@/test/local-backend'

configure({ asyncUtilTimeout: 15_000 })
vi.setConfig({ testTimeout: 90_000 })

let local: LocalBackend

beforeAll(async () => {
  local = await startLocalBackend()
})
afterAll(async () => local?.stop())

let counter = 0

/** Ada signed in on a fresh page and Bea beside her, both in a team workspace with an open channel. */
async function chatPage() {
  vi.resetModules()
  localStorage.clear()
  vi.stubEnv('VITE_BACKEND_URL', local.backend.url)
  vi.stubEnv('VITE_PUBLISHABLE_KEY', local.backend.publishableKey)
  counter += 1
  const stamp = `${counter}-${Date.now()}`
  const email = `chat-ada${stamp}@example.com`
  const { user } = await local.backend.createUser({ email, password: 'secret123' })
  const bea = (await local.backend.createUser({
    email: `chat-bea${stamp}@example.com`,
    password: 'secret123',
  })) as {
    user: { id: string }
    client: SupabaseClient
  }
  const sql = local.backend.sql.bind(local.backend)
  const [workspace] = await sql<{ id: string }>(
    'insert into kb_workspaces (name, slug, created_by) values ($1, $2, $3) returning id',
    ['Chat team', `chat-team-${stamp}`, user.id],
  )
  await sql('insert into kb_workspace_members (workspace_id, user_id) values ($1, $2)', [
    workspace?.id,
    bea.user.id,
  ])
  const [channel] = await sql<{ id: string }>(
    `insert into kb_channels (name, workspace_id, created_by) values ('general', $1, $2) returning id`,
    [workspace?.id, user.id],
  )
  const { useAuthStore } = await import('@/stores/auth-store')
  await useAuthStore.getState().signIn(email, 'secret123')
  const cache = new QueryClient({ defaultOptions: { queries: { retry: false } } })
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={cache}>{children}</QueryClientProvider>
  )
  return {
    userId: user.id,
    bea,
    workspaceId: workspace?.id ?? '',
    channelId: channel?.id ?? '',
    sql,
    cache,
    wrapper,
  }
}

/** A task of Ada's in a flow of the page's workspace, Ada owning the flow. */
async function taskOf(page: Awaited<ReturnType<typeof chatPage>>) {
  const [flow] = await page.sql<{ id: string }>(
    `insert into kb_flows (workspace_id, name, created_by) values ($1, 'Launch', $2) returning id`,
    [page.workspaceId, page.userId],
  )
  const [column] = await page.sql<{ id: string }>(
    `insert into kb_columns (flow_id, name) values ($1, 'To do') returning id`,
    [flow?.id],
  )
  const [task] = await page.sql<{ id: string }>(
    `insert into kb_tasks (column_id, title, created_by, owner_id) values ($1, 'Write the brief', $2, $2) returning id`,
    [column?.id, page.userId],
  )
  return { flowId: flow?.id ?? '', taskId: task?.id ?? '' }
}

describe('paged messages', () => {
  it('loads older pages by time and id, so messages sharing a time at a page edge are all there', async () => {
    const page = await chatPage()
    // 35 messages; the 3rd to 8th share one time, across the edge of the first page of 30.
    await page.sql(
      `insert into kb_messages (channel_id, user_id, content, created_at)
       select $1, $2, 'm' || g,
              case when g between 3 and 8 then timestamptz '2026-01-01 10:00:00' else timestamptz '2026-01-01 09:00:00' + g * interval '1 minute' end
       from generate_series(1, 35) g`,
      [page.channelId, page.userId],
    )
    const { useInfiniteMessages } = await import('./chat-hooks')
    const { messagesInOrder } = await import('./message-pages')
    const { result } = renderHook(() => useInfiniteMessages(page.channelId), { wrapper: page.wrapper })
    await waitFor(() => expect(result.current.data?.pages[0]?.messages).toHaveLength(30))
    expect(result.current.hasNextPage).toBe(true)
    await act(() => result.current.fetchNextPage())
    await waitFor(() => expect(result.current.data?.pages).toHaveLength(2))
    const held = messagesInOrder(result.current.data)
    expect(new Set(held.map((m) => m.content)).size).toBe(35)
    expect(result.current.data?.pages[1]).toMatchObject({ hasMore: false })
    expect(result.current.hasNextPage).toBe(false)
    expect(held.at(-1)?.kb_profiles).toMatchObject({ id: page.userId })
  })
})

describe('sending and following a channel', () => {
  it('shows a sent message once, and Bea’s messages, edits and deletes as they happen', async () => {
    const page = await chatPage()
    const { useInfiniteMessages } = await import('./chat-hooks')
    const { useSendMessage } = await import('./chat-mutations')
    const { useMessagesRealtime } = await import('./chat-realtime')
    const { messagesInOrder } = await import('./message-pages')
    // The team is the open workspace: its people are the ones who may write in its open channel.
    const { useWorkspaceStore } = await import('@/stores/workspace')
    useWorkspaceStore.setState({ currentWorkspaceId: page.workspaceId })
    const { result } = renderHook(
      () => {
        useMessagesRealtime(page.channelId)
        return { pages: useInfiniteMessages(page.channelId), send: useSendMessage() }
      },
      { wrapper: page.wrapper },
    )
    await waitFor(() => expect(result.current.pages.isSuccess).toBe(true))
    const contents = () => messagesInOrder(result.current.pages.data).map((m) => m.content)

    await act(() => result.current.send.mutateAsync({ channel_id: page.channelId, content: 'from Ada' }))
    await waitFor(() => expect(contents()).toEqual(['from Ada']))
    // No profile is cached on this page: the author came back with the insert.
    expect(messagesInOrder(result.current.pages.data)[0]?.kb_profiles?.id).toBe(page.userId)

    // The channel joins the feed asynchronously: Bea keeps writing until Ada sees one.
    const { data: first } = await page.bea.client
      .from('kb_messages')
      .insert({ channel_id: page.channelId, content: 'from Bea', user_id: page.bea.user.id })
      .select('id')
      .single()
    await waitFor(async () => {
      if (!contents().includes('from Bea')) {
        await page.cache.invalidateQueries({ queryKey: ['channels', 'messages', page.channelId] })
      }
      expect(contents()).toEqual(['from Ada', 'from Bea'])
    })
    const { data: live } = await page.bea.client
      .from('kb_messages')
      .insert({ channel_id: page.channelId, content: 'live one', user_id: page.bea.user.id })
      .select('id')
      .single()
    await waitFor(() => expect(contents()).toEqual(['from Ada', 'from Bea', 'live one']))
    const bea = messagesInOrder(result.current.pages.data).find((m) => m.id === live?.id)
    expect(bea?.kb_profiles?.id).toBe(page.bea.user.id)

    // A picture stored after its message joins it on Ada's screen.
    const path = `${page.channelId}/${live?.id}/image_1_abcdef.webp`
    await page.bea.client.storage
      .from('message-attachments')
      .upload(path, new Blob([new Uint8Array([82, 73, 70, 70])], { type: 'image/webp' }), {
        contentType: 'image/webp',
      })
    await page.bea.client.from('kb_message_attachments').insert({
      message_id: live?.id,
      storage_path: path,
      file_name: 'image_1_abcdef.webp',
      file_type: 'image/webp',
      file_size: 4,
    })
    await waitFor(() =>
      expect(
        messagesInOrder(result.current.pages.data)
          .at(-1)
          ?.kb_message_attachments.map((a) => a.file_name),
      ).toEqual(['image_1_abcdef.webp']),
    )

    await page.bea.client.from('kb_messages').update({ content: 'edited' }).eq('id', live?.id)
    await waitFor(() => expect(contents()).toEqual(['from Ada', 'from Bea', 'edited']))
    expect(messagesInOrder(result.current.pages.data).at(-1)?.kb_profiles?.id).toBe(page.bea.user.id)
    await page.bea.client
      .from('kb_messages')
      .update({ deleted_at: new Date().toISOString() })
      .eq('id', first?.id)
    await waitFor(() => expect(contents()).toEqual(['from Ada', 'edited']))
  })

  it('archiving writes the notice, which the list shows after it is read again', async () => {
    const page = await chatPage()
    const { useInfiniteMessages, useChannel } = await import('./chat-hooks')
    const { useArchiveChannel } = await import('./chat-mutations')
    const { messagesInOrder } = await import('./message-pages')
    const { result } = renderHook(
      () => ({
        pages: useInfiniteMessages(page.channelId),
        channel: useChannel(page.channelId),
        archive: useArchiveChannel(),
      }),
      { wrapper: page.wrapper },
    )
    await waitFor(() => expect(result.current.channel.data?.is_archived).toBe(false))
    await act(() => result.current.archive.mutateAsync(page.channelId))
    await waitFor(() => expect(result.current.channel.data?.is_archived).toBe(true))
    await waitFor(() =>
      expect(messagesInOrder(result.current.pages.data).map((m) => [m.message_type, m.content])).toEqual([
        ['system', expect.stringMatching(/^Channel archived by /)],
      ]),
    )
  })
})

describe('who is offered archiving', () => {
  it('offers it exactly where the server allows it: the creator and the flow’s owners and admins', async () => {
    const page = await chatPage()
    const [workspace] = await page.sql<{ workspace_id: string }>(
      'select workspace_id from kb_channels where id = $1',
      [page.channelId],
    )
    const workspaceId = workspace?.workspace_id
    const beaChannel = async (flowRole: string | null) => {
      let flowId: string | null = null
      if (flowRole) {
        const [flow] = await page.sql<{ id: string }>(
          `insert into kb_flows (workspace_id, name, created_by) values ($1, 'Launch', $2) returning id`,
          [workspaceId, page.bea.user.id],
        )
        flowId = flow?.id ?? null
        await page.sql('insert into kb_flow_members (flow_id, user_id, role) values ($1, $2, $3)', [
          flowId,
          page.userId,
          flowRole,
        ])
      }
      const [channel] = await page.sql<{ id: string }>(
        `insert into kb_channels (name, workspace_id, flow_id, created_by)
         values ('by-bea', $1, $2, $3) returning id`,
        [flowId ? null : workspaceId, flowId, page.bea.user.id],
      )
      return channel?.id ?? ''
    }
    const cases: [string, string, boolean][] = [
      ['her own channel', page.channelId, true],
      ['Bea’s workspace channel, though Ada owns the workspace', await beaChannel(null), false],
      ['Bea’s flow channel where Ada is a flow owner', await beaChannel('owner'), true],
      ['Bea’s flow channel where Ada is a flow admin', await beaChannel('admin'), true],
      ['Bea’s flow channel where Ada is a flow member', await beaChannel('member'), false],
      ['Bea’s flow channel where Ada is a flow viewer', await beaChannel('viewer'), false],
    ]
    const { useCanManageChannel } = await import('./chat-hooks')
    const { useArchiveChannel } = await import('./chat-mutations')
    for (const [name, channelId, offered] of cases) {
      const { result, unmount } = renderHook(
        () => ({ canManage: useCanManageChannel(channelId), archive: useArchiveChannel() }),
        { wrapper: page.wrapper },
      )
      await waitFor(() => expect(result.current.canManage.isSuccess, name).toBe(true))
      expect(result.current.canManage.data, name).toBe(offered)
      const archived = result.current.archive.mutateAsync(channelId)
      if (offered) await expect(archived, name).resolves.toMatchObject({ is_archived: true })
      else await expect(archived, name).rejects.toThrow('You do not have permission to archive this channel')
      unmount()
    }
  })
})

describe('lists after a refused write', () => {
  it('reads the lists again when archiving or creating a channel is refused', async () => {
    const page = await chatPage()
    const [row] = await page.sql<{ workspace_id: string }>(
      'select workspace_id from kb_channels where id = $1',
      [page.channelId],
    )
    const workspaceId = row?.workspace_id ?? ''
    const [beas] = await page.sql<{ id: string }>(
      `insert into kb_channels (name, workspace_id, created_by) values ('by-bea', $1, $2) returning id`,
      [workspaceId, page.bea.user.id],
    )
    const { useChannel, useWorkspaceChannels } = await import('./chat-hooks')
    const { useArchiveChannel, useCreateWorkspaceChannel } = await import('./chat-mutations')
    const { result } = renderHook(
      () => ({
        list: useWorkspaceChannels(workspaceId),
        channel: useChannel(beas?.id),
        archive: useArchiveChannel(),
        create: useCreateWorkspaceChannel(),
      }),
      { wrapper: page.wrapper },
    )
    await waitFor(() => expect(result.current.list.isSuccess && result.current.channel.isSuccess).toBe(true))

    const readAt = result.current.list.dataUpdatedAt
    await expect(result.current.archive.mutateAsync(beas?.id ?? '')).rejects.toThrow(
      'You do not have permission to archive this channel',
    )
    await waitFor(() => expect(result.current.list.dataUpdatedAt).toBeGreaterThan(readAt))

    const readAgainAt = result.current.list.dataUpdatedAt
    // A blank name breaks the table's check.
    await expect(
      result.current.create.mutateAsync({ name: '   ', workspace_id: workspaceId }),
    ).rejects.toMatchObject({ code: '23514' })
    await waitFor(() => expect(result.current.list.dataUpdatedAt).toBeGreaterThan(readAgainAt))
  })

  it('tells a refused archive or unarchive in the reader’s language', async () => {
    const page = await chatPage()
    const [beas] = await page.sql<{ id: string }>(
      `insert into kb_channels (name, workspace_id, created_by, is_archived)
       select 'archived-by-bea', workspace_id, $2, true from kb_channels where id = $1 returning id`,
      [page.channelId, page.bea.user.id],
    )
    const { switchTexts } = await import('@/lib/i18n')
    const { useArchiveChannel, useUnarchiveChannel } = await import('./chat-mutations')
    const { result } = renderHook(
      () => ({ archive: useArchiveChannel(), unarchive: useUnarchiveChannel() }),
      {
        wrapper: page.wrapper,
      },
    )
    await switchTexts('fr')
    try {
      await expect(result.current.archive.mutateAsync(beas?.id ?? '')).rejects.toThrow(
        "Vous n'avez pas le droit d'archiver ce canal",
      )
      await expect(result.current.unarchive.mutateAsync(beas?.id ?? '')).rejects.toThrow(
        "Vous n'avez pas le droit de désarchiver ce canal",
      )
    } finally {
      await switchTexts('en')
    }
  })
})

describe('task channels', () => {
  it('opens a task’s channel with the description it is given', async () => {
    const page = await chatPage()
    const { flowId, taskId } = await taskOf(page)
    const { useCreateChannel } = await import('./chat-mutations')
    const { result } = renderHook(() => useCreateChannel(), { wrapper: page.wrapper })
    const made = await act(() =>
      result.current.mutateAsync({
        name: `task-${taskId.slice(0, 8)}`,
        description: 'Write the brief',
        flow_id: flowId,
        task_id: taskId,
      }),
    )
    expect(made).toMatchObject({ task_id: taskId, description: 'Write the brief' })
    const [stored] = await page.sql<{ description: string }>(
      'select description from kb_channels where task_id = $1',
      [taskId],
    )
    expect(stored?.description).toBe('Write the brief')
  })

  it('does not offer whom to mention when the task’s groups cannot be read', async () => {
    const page = await chatPage()
    const { taskId } = await taskOf(page)
    const { taskMentionMembersQuery } = await import('./mention-members')
    await page.sql('revoke select on kb_task_group_assignees from authenticated')
    try {
      await expect(page.cache.fetchQuery(taskMentionMembersQuery(taskId))).rejects.toMatchObject({
        code: '42501',
      })
    } finally {
      await page.sql('grant select on kb_task_group_assignees to authenticated')
    }
  })
})

describe('following a channel from several views at once', () => {
  it('shares one feed between two views of a channel, kept while either is open and through a remount', async () => {
    const page = await chatPage()
    const { useInfiniteMessages } = await import('./chat-hooks')
    const { useMessagesRealtime } = await import('./chat-realtime')
    const { messagesInOrder } = await import('./message-pages')
    function Feed() {
      useMessagesRealtime(page.channelId)
      return null
    }
    function View({ feeds }: { feeds: string[] }) {
      const pages = useInfiniteMessages(page.channelId)
      return pages.isSuccess ? feeds.map((name) => <Feed key={name} />) : null
    }
    const shown = () =>
      messagesInOrder(page.cache.getQueryData(['channels', 'messages', page.channelId])).map((m) => m.content)
    // A feed joins asynchronously: Bea writes until one of hers shows, with no read of the list.
    let written = 0
    const arrives = (what: string) =>
      waitFor(
        async () => {
          written += 1
          await page.bea.client
            .from('kb_messages')
            .insert({ channel_id: page.channelId, content: `${what} ${written}`, user_id: page.bea.user.id })
          expect(shown().some((content) => content.startsWith(what))).toBe(true)
        },
        { interval: 300 },
      )
    // As in the app, effects run twice on mount.
    const at = (feeds: string[]) => (
      <StrictMode>
        <View feeds={feeds} />
      </StrictMode>
    )

    const view = render(at(['first']), { wrapper: page.wrapper })
    await arrives('joined')
    view.rerender(at(['first', 'second']))
    view.rerender(at(['second']))
    await arrives('after the first view left')
    view.rerender(at(['third']))
    await arrives('after a remount')
    view.unmount()
  })
})

describe('the composer', () => {
  /** Ada's composer in the open channel, with a picture already re-encoded in its strip. */
  async function composer() {
    const page = await chatPage()
    await import('@/lib/i18n')
    const { toast } = await import('sonner')
    const { MessageComposer } = await import('@/features/chat/composer/MessageComposer')
    const { useDraftStore } = await import('@/features/chat/composer/draft-store')
    const warnings = vi.spyOn(toast, 'warning')
    const errors = vi.spyOn(toast, 'error')
    render(<MessageComposer channelId={page.channelId} channel={null} />, { wrapper: page.wrapper })
    const draft = () => useDraftStore.getState().drafts[page.channelId] ?? { text: '', images: [] }
    const addPicture = () =>
      useDraftStore.getState().setImages(page.channelId, (list) => [
        ...list,
        {
          id: `picture-${list.length}`,
          file: new File([new Uint8Array([1])], 'shot.png', { type: 'image/png' }),
          preview: 'blob:shot',
          status: 'pending',
          progress: 50,
          compressed: {
            blob: new Blob([new Uint8Array([0x52, 0x49, 0x46, 0x46])], { type: 'image/webp' }),
            width: 1,
            height: 1,
          },
        },
      ])
    const stored = () =>
      page.sql<{ content: string; pictures: number }>(
        `select content, (select count(*) from kb_message_attachments a where a.message_id = m.id)::int pictures
         from kb_messages m where channel_id = $1 order by created_at`,
        [page.channelId],
      )
    const box = () => screen.getByRole('textbox')
    const send = () => fireEvent.click(screen.getByRole('button', { name: 'Send' }))
    return { page, warnings, errors, draft, addPicture, stored, box, send }
  }

  it('posts nothing when every picture fails, and sends them again next time, keeping what was typed meanwhile', async () => {
    const c = await composer()
    act(() => c.addPicture())
    await c.page.sql('revoke insert on kb_message_attachments from authenticated')
    try {
      await waitFor(() => expect(screen.getByRole('button', { name: 'Send' })).toBeEnabled())
      c.send()
      await waitFor(() =>
        expect(c.warnings).toHaveBeenCalledWith(
          'No image could be uploaded, so nothing was sent. The images stay here to send again.',
        ),
      )
    } finally {
      await c.page.sql(
        'grant insert (message_id, storage_path, file_name, file_type, file_size, width, height, channel_id) on kb_message_attachments to authenticated',
      )
    }
    expect(await c.stored()).toEqual([])
    expect(c.draft().images).toMatchObject([{ status: 'error', error: 'Failed to upload image' }])
    expect(screen.getByText('Error')).toBeInTheDocument()

    // The failed picture goes with the next message; what is typed while it goes stays in the box.
    fireEvent.change(c.box(), { target: { value: 'the banner' } })
    c.send()
    fireEvent.change(c.box(), { target: { value: 'the banner and more' } })
    await waitFor(async () => expect(await c.stored()).toEqual([{ content: 'the banner', pictures: 1 }]))
    await waitFor(() => expect(c.draft()).toEqual({ text: 'and more', images: [] }))
    expect(c.warnings).toHaveBeenCalledTimes(1)
  })

  it('sends a picture still being re-encoded once it is ready, or says why nothing went', async () => {
    const c = await composer()
    const { useDraftStore } = await import('@/features/chat/composer/draft-store')
    const store = () => useDraftStore.getState()
    act(() => c.addPicture())
    act(() =>
      store().updateImage(c.page.channelId, 'picture-0', { status: 'compressing', compressed: undefined }),
    )
    fireEvent.change(c.box(), { target: { value: 'the plan' } })
    fireEvent.keyDown(c.box(), { key: 'Enter' })
    await waitFor(() => expect(screen.getByRole('button', { name: /Send/ })).toBeDisabled())
    expect(await c.stored()).toEqual([])
    act(() => c.addPicture())
    act(() =>
      store().updateImage(c.page.channelId, 'picture-0', {
        status: 'pending',
        compressed: c.draft().images[1]?.compressed,
      }),
    )
    // The picture added after Send waits for the next message.
    await waitFor(async () => expect(await c.stored()).toEqual([{ content: 'the plan', pictures: 1 }]))
    await waitFor(() => expect(c.draft()).toMatchObject({ text: '', images: [{ id: 'picture-1' }] }))

    act(() => store().setImages(c.page.channelId, () => []))
    act(() => c.addPicture())
    act(() =>
      store().updateImage(c.page.channelId, 'picture-0', { status: 'compressing', compressed: undefined }),
    )
    c.send()
    act(() =>
      store().updateImage(c.page.channelId, 'picture-0', {
        status: 'error',
        error: 'Failed to compress image',
      }),
    )
    await waitFor(() =>
      expect(c.errors).toHaveBeenCalledWith('No image could be prepared for sending, so nothing was sent.'),
    )
    expect(await c.stored()).toHaveLength(1)
  })

  it('says in its own words why the server refused a message, and keeps the draft', async () => {
    const c = await composer()
    const long = 'x'.repeat(20_001)
    fireEvent.change(c.box(), { target: { value: long } })
    c.send()
    await waitFor(() =>
      expect(c.errors).toHaveBeenCalledWith('Failed to send message', {
        description: 'A message can be at most 20,000 characters long.',
      }),
    )
    expect(c.draft().text).toBe(long)

    await c.page.sql('update kb_channels set is_archived = true where id = $1', [c.page.channelId])
    fireEvent.change(c.box(), { target: { value: 'too late' } })
    c.send()
    await waitFor(() =>
      expect(c.errors).toHaveBeenLastCalledWith('Failed to send message', {
        description:
          'You can no longer write here: the conversation may be archived, or you may have left it.',
      }),
    )
    expect(c.draft().text).toBe('too late')
    expect(await c.stored()).toEqual([])
  })
})
