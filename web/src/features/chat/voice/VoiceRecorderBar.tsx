import { Cancel01Icon, PauseIcon, PlayIcon, SentIcon, StopIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Tooltip, TooltipContent, TooltipTrigger } from '@/components/ui/tooltip'
import { cn } from '@/lib/utils'
import { useVoiceRecorder } from './useVoiceRecorder'
import { clockTime } from './voice-rules'
import { WaveformBars } from './WaveformBars'

export interface VoiceRecorderBarProps {
  onSend(recording: Blob, seconds: number, samples: number[]): void
  onCancel(): void
  disabled?: boolean
  className?: string
}

interface Preview {
  recording: Blob
  seconds: number
  samples: number[]
  url: string
}

function BarButton({
  label,
  onClick,
  disabled,
  children,
  variant = 'ghost',
}: {
  label: string
  onClick(): void
  disabled?: boolean
  children: ReactNode
  variant?: 'ghost' | 'default'
}) {
  return (
    <Tooltip>
      <TooltipTrigger asChild>
        <Button
          type="button"
          variant={variant}
          size="sm"
          aria-label={label}
          disabled={disabled}
          onClick={onClick}
        >
          {children}
        </Button>
      </TooltipTrigger>
      <TooltipContent>{label}</TooltipContent>
    </Tooltip>
  )
}

/** Records a voice message in place of the text box: pause, resume, listen, then send or cancel. */
export function VoiceRecorderBar({ onSend, onCancel, disabled = false, className }: VoiceRecorderBarProps) {
  const { t } = useTranslation()
  const [preview, setPreview] = useState<Preview | null>(null)
  const [playing, setPlaying] = useState(false)
  const [played, setPlayed] = useState(0)
  const audio = useRef<HTMLAudioElement>(null)

  const showPreview = useCallback((recording: Blob | null, seconds: number, samples: number[]) => {
    if (!recording) return
    setPreview({ recording, seconds, samples: [...samples], url: URL.createObjectURL(recording) })
  }, [])
  const recorder = useVoiceRecorder({ onMaxDuration: showPreview })
  const { startRecording } = recorder

  useEffect(() => {
    void startRecording()
  }, [startRecording])

  const previewUrl = preview?.url
  useEffect(() => {
    if (!previewUrl) return
    return () => URL.revokeObjectURL(previewUrl)
  }, [previewUrl])

  const stop = async () => {
    const seconds = recorder.duration
    const samples = recorder.waveformData
    const recording = await recorder.stopRecording()
    showPreview(recording, seconds, samples)
  }

  const cancel = () => {
    audio.current?.pause()
    recorder.cancelRecording()
    setPreview(null)
    onCancel()
  }

  const send = () => {
    if (!preview) return
    audio.current?.pause()
    onSend(preview.recording, preview.seconds, preview.samples)
    setPreview(null)
  }

  const seek = (index: number) => {
    const element = audio.current
    if (!element || !preview || preview.samples.length === 0) return
    element.currentTime = (index / preview.samples.length) * preview.seconds
    setPlayed(index / preview.samples.length)
  }

  const state = preview
    ? 'preview'
    : recorder.isPaused
      ? 'paused'
      : recorder.isRecording
        ? 'recording'
        : 'idle'
  const cancelButton = (
    <BarButton label={t('voiceRecorder.cancel')} onClick={cancel}>
      <HugeiconsIcon icon={Cancel01Icon} />
    </BarButton>
  )

  if (recorder.error && !preview) {
    return (
      <div
        data-slot="voice-recorder-bar"
        data-state="error"
        className={cn('flex items-center gap-2 px-3 py-2', className)}
      >
        <span className="flex-1 text-sm text-destructive">{t('voiceRecorder.error')}</span>
        {cancelButton}
      </div>
    )
  }

  return (
    <div
      data-slot="voice-recorder-bar"
      data-state={state}
      className={cn('flex items-center gap-2 px-3 py-2', className)}
    >
      {cancelButton}
      {preview ? (
        <>
          <audio
            ref={audio}
            src={preview.url}
            onPlay={() => setPlaying(true)}
            onPause={() => setPlaying(false)}
            onEnded={() => setPlaying(false)}
            onTimeUpdate={(event) =>
              setPlayed(preview.seconds > 0 ? event.currentTarget.currentTime / preview.seconds : 0)
            }
          />
          <BarButton
            label={playing ? t('voice.pausePlayback') : t('voice.play')}
            onClick={() => (playing ? audio.current?.pause() : void audio.current?.play())}
          >
            <HugeiconsIcon icon={playing ? PauseIcon : PlayIcon} />
          </BarButton>
          <div className="relative h-8 flex-1">
            <WaveformBars
              data={preview.samples}
              height={32}
              barWidth={3}
              barGap={2}
              barRadius={1}
              barHeight={4}
              fadeEdges={false}
              onBarClick={seek}
            />
            <div
              className="pointer-events-none absolute inset-y-0 start-0 rounded bg-primary/20"
              style={{ width: `${Math.min(1, played) * 100}%` }}
            />
          </div>
          <span className="font-mono text-xs tabular-nums">{clockTime(preview.seconds)}</span>
          <BarButton
            label={t('voiceRecorder.sendVoice')}
            onClick={send}
            disabled={disabled}
            variant="default"
          >
            <HugeiconsIcon icon={SentIcon} />
            {t('voiceRecorder.send')}
          </BarButton>
        </>
      ) : (
        <>
          <span
            className={cn(
              'size-2 rounded-full',
              recorder.isPaused ? 'bg-yellow-500' : 'animate-pulse bg-red-500',
            )}
          />
          <div className="h-8 flex-1">
            <WaveformBars
              data={recorder.waveformData.length > 0 ? recorder.waveformData.slice(-100) : [0.1]}
              height={32}
              barWidth={3}
              barGap={2}
              barRadius={1}
              barHeight={4}
              fadeWidth={16}
            />
          </div>
          <span data-slot="voice-recorder-duration" className="font-mono text-xs tabular-nums">
            {clockTime(recorder.duration)}
          </span>
          {recorder.isPaused ? (
            <BarButton label={t('voiceRecorder.resume')} onClick={recorder.resumeRecording}>
              <HugeiconsIcon icon={PlayIcon} />
            </BarButton>
          ) : (
            <BarButton
              label={t('voiceRecorder.pause')}
              onClick={recorder.pauseRecording}
              disabled={!recorder.isRecording}
            >
              <HugeiconsIcon icon={PauseIcon} />
            </BarButton>
          )}
          <BarButton
            label={t('voiceRecorder.stop')}
            onClick={() => void stop()}
            disabled={!recorder.isRecording}
          >
            <HugeiconsIcon icon={StopIcon} />
          </BarButton>
        </>
      )}
    </div>
  )
}
